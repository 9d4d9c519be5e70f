#pragma once
// The page of the active declarations: the user ticks, per person, the main
// forms of the set and under each the annexes it carries, with a number of
// copies for the annexes that may occur several times. Every tick at once
// brings the set's form list in line with the boxes: the boxes are the
// master, the list follows them.
#include "wzfmKreatorKrok_U.h"

#include <QMap>

class QCheckBox;
class QLabel;
class QSpinBox;

class TfmKreatorKrok_WyborDeklaracji : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_WyborDeklaracji();
    void ApplyPrefilledData() override;
    QString GetStepCaption() const override { return QStringLiteral("Wybór deklaracji"); }
    bool IsComplete() override;
    void PrepareControls() override;
    void LoadFromData() override;

    // Brings the form list in line with one box.
    void ApplyCheckboxRule(QCheckBox* box);
    // Shows the panels of the forms the page offers, by the method's form
    // and the spouse.
    void ArrangeFormPanels();

    QCheckBox* Box(const QString& name) const { return m_boxes.value(name); }
    QSpinBox* CountEdit(const QString& boxName) const { return m_counts.value(boxName); }
    QFrame* PanelNamed(const QString& name) const { return m_panels.value(name); }

    // The user's clicks, as the page's handlers run them.
    void MainBoxClick(QCheckBox* box);
    void AnnexBoxClick(QCheckBox* box);
    void CountEditClick(QCheckBox* box);

    // A main form's box with its annex panels (the rows of the rules).
    struct Group;
    struct AnnexPanel;

private:
    const Group* GroupOfBox(const QString& name, const AnnexPanel** panel = nullptr) const;
    void ApplyAnnexRule(const QString& boxName, int formIndex, std::uint8_t person);
    void RemoveForm(const Group& group);
    void UpdateDependencies();
    void ShowDeclarationsTab(bool shown);

    QMap<QString, QCheckBox*> m_boxes;
    QMap<QString, QSpinBox*> m_counts;
    QMap<QString, QFrame*> m_panels;
    QMap<QString, QLabel*> m_notes;
    bool m_loading = false;
    // While LoadFromData replays the boxes: the forms are loaded and
    // calculated once when the replay ends, not after every box.
    bool m_replaying = false;
    bool m_recalculationDue = false;
};
