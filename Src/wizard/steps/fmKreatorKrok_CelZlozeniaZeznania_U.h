#pragma once
// The purpose of filing of each main return of the set: a first filing or a
// correction, with an optional justification that attaches ORD-ZU to the
// return.
#include "wzfmKreatorKrok_U.h"

class QLabel;
class QPlainTextEdit;
class QRadioButton;

class TfmKreatorKrok_CelZlozeniaZeznania : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_CelZlozeniaZeznania();
    QString GetStepCaption() const override { return QStringLiteral("Cel złożenia zeznania"); }
    void PrepareControls() override;
    void SetDefaults() override;
    void CommitChoices() override;
    void TransferToForms() override;

    // One panel per main return.
    struct Purpose {
        QFrame* panel = nullptr;
        QLabel* heading = nullptr;
        QRadioButton* filing = nullptr;
        QRadioButton* correction = nullptr;
        // The justification with its captions, shown for a correction.
        QWidget* details = nullptr;
        QPlainTextEdit* justification = nullptr;
    };
    // By the panel's rest of name: "pit36_37", "pit36L_pod", "pit36L_mal" ...
    Purpose& PurposeOf(const QString& key);

private:
    void ApplyPanelHeights();

    QList<std::pair<QString, Purpose>> m_purposes;
};
