#pragma once
// The public-benefit organisations of the dictionary SLOW_OPP, found by
// KRS, name or town; picks the KRS of the chosen row. It drops down from
// the KRS field of the 1% step and of the 1% window, and adds and changes
// organisations with its editor (TfrmOPPEdytor) where the installation lets
// the user keep the list.
#include "DictionaryBrowser_U.h"

class TProgramServices;

class TfrmOPPBrow : public TDictionaryBrowser {
    Q_OBJECT
public:
    TfrmOPPBrow(TProgramServices& services, QWidget* parent = nullptr);

    QLabel* lblBrakOPP = nullptr;
    QLabel* labPozostawPusty = nullptr;
    // The pick leaves the KRS field empty ("Pomiń wybór KRS").
    bool LeaveKrsEmpty = false;

    // A new organisation: stored with its KRS padded to ten digits, and made
    // the current row.
    void AddRecord() override;
    // The current organisation changed: its KRS stored as typed.
    void EditRecord() override;
    QString GetPickedText() override;

    // Where the list stands when shown: on the installation's own
    // organisation when it must, else on a row drawn at random.
    void PositionOnShow();
    // The installation's names of its organisations written into the
    // dictionary.
    void ApplyConfiguredNames();
    void labPozostawPustyClick();

protected:
    void SetupDataSource() override;
    void FormShow() override;

private:
    // Runs the editor over the two fields; true when confirmed.
    bool RunEditor(QString& name, QString& krs, bool newRecord);

    TProgramServices& m_services;
};
