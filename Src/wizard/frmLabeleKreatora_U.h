#pragma once
// The label listing of a wizard step, a developer's aid: the step's panels
// redrawn at their places, each input control replaced by a label with its
// name (the key under which the step keeps its value). A click on a label
// puts the name on the clipboard.
#include <QDialog>
#include <QPointer>

class QLabel;
class QScrollArea;
class QWidget;
class TwzfmKreatorKrok;

class TfrmLabeleKreatora : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLabeleKreatora(QWidget* parent = nullptr);

    QScrollArea* boxZawartosc = nullptr;

    // Mirrors the step's content into the window.
    void ShowStepLabels(TwzfmKreatorKrok& step);
    // A panel or scroll area of the source made again inside target (none
    // for another kind of source); a hidden source stays empty, a shown
    // one gets its controls' labels and its inner panels.
    void MirrorControls(QWidget* source, QWidget* target);
    // The container made for a panel or a scroll area; nullptr otherwise.
    QWidget* MirrorContainer(QWidget* source, QWidget* target);
    // A name label for a shown input control.
    void AddNameLabel(QWidget* control, QWidget* target);
    void CopyLabelText(const QLabel* label);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

// The listing while it is shown; it has no owner and is freed when closed,
// so this is empty otherwise.
extern QPointer<TfrmLabeleKreatora> frmLabeleKreatora;
