#pragma once
// The employers (payers) of the database: the list from which the employer
// path picks the payer of its form, where employers are added and edited
// through the employer editor, and into which the employers of another data
// file of the program (the previous season's, by default) are imported. An
// employer whom a saved set of the employer path names cannot be deleted.
#include "EmployerRecords_U.h"
#include "wzBrowser_U.h"

#include <functional>

class QLabel;
class TProgramServices;
class TfrmPracodawcyEdytor;

class TfrmPracodawcyBrow : public TwzBrowser {
    Q_OBJECT
public:
    TfrmPracodawcyBrow(TProgramServices& services, QWidget* parent = nullptr);

    // Set by the opener before showing: the editor shows (and the list
    // stores) the tax office, and the editor shows the address.
    bool ShowOffice = false;
    bool ShowAddress = false;
    // Where the previous season's data file is looked for: the program's
    // folder with the tax year in its name (the database's folder unless
    // the opener says otherwise).
    QString ProgramFolder;
    // Called with each editor before it is shown (tests answer it).
    std::function<void(TfrmPracodawcyEdytor&)> OnEditorCreated;

    QLabel* labImportuj = nullptr;

    // The picked employer's ID (-1 for none).
    qint64 PickedId() const;

    bool CanDelete() override;
    void AddRecord() override;
    void EditRecord() override;
    void DeleteRecord() override;

    // Shows the find-data window (without its data-kind choice: only the
    // program's database files hold employers) and imports the chosen file.
    void labImportujClick();
    // Imports the employers of the file and tells the user what was done.
    void ImportFrom(const QString& path);
    // The previous season's data file, when there is one other than the
    // program's own.
    QString PreviousSeasonFile() const;

    static void EmployerToEditor(const TEmployerRecord& employer, TfrmPracodawcyEdytor& editor, bool withOffice,
                                 bool withAddress);
    static void EditorToEmployer(const TfrmPracodawcyEdytor& editor, TEmployerRecord& employer);

protected:
    void SetupDataSource() override;
    void FormShow() override;

private:
    bool RunEditor(TEmployerRecord& employer, bool newRecord);
    void Report(const QString& error);

    TProgramServices& m_services;
};
