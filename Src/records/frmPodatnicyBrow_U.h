#pragma once
// The people of the database (taxpayers, spouses and employees alike): the
// list from which the wizard host chooses a person, and where people are
// added, copied, edited and deleted through the taxpayer editor. A person
// whom a saved declaration set names cannot be deleted. People of an
// earlier season's data file are taken over on request (through the
// find-data window) and, for an empty list, from the previous season's
// database when one is found.
#include "PersonRecords_U.h"
#include "wzBrowser_U.h"

#include <functional>

class QLabel;
class TKreatorDane;
class TProgramServices;
class TfrmPodatnicyEdytor;

class TfrmPodatnicyBrow : public TwzBrowser {
    Q_OBJECT
public:
    TfrmPodatnicyBrow(TProgramServices& services, QWidget* parent = nullptr);

    // Mode fields, set by the caller between creation and showing.
    bool ForSpouse = false;
    bool PrefilledTaken = false;
    bool EmployeeMode = false;
    bool NonResidentDefault = false;
    // The open set (its identifiers lock the editor's PESEL / NIP field
    // after pre-filled data were taken); may be missing.
    TKreatorDane* OpenSet = nullptr;
    // Opens the address of the editor's link buttons.
    std::function<void(const QString&)> OpenInfoLink;
    // Called with each editor before it is shown (tests answer it).
    std::function<void(TfrmPodatnicyEdytor&)> OnEditorCreated;

    QLabel* labKopijDane = nullptr;
    QLabel* labImportuj = nullptr;
    // Where the previous season's data file is looked for: the program's
    // folder with the tax year in its name (the database's folder unless
    // the opener says otherwise).
    QString ProgramFolder;

    // The picked person's ID (-1 for none).
    qint64 PickedId() const;

    bool CanDelete() override;
    void AddRecord() override;
    void EditRecord() override;
    void DeleteRecord() override;
    void actKopiujExecute();
    // Shows the find-data window with its data-kind choice and imports the
    // chosen file.
    void btnImportujClick();
    // Imports the people of the data file and tells the user what was done.
    void ImportPeople(const QString& path, bool fromXml);
    // The previous season's data file, when there is one other than the
    // program's own.
    QString PreviousSeasonFile() const;

    // The editor's fields from a person and the person from the editor's
    // fields (trimAll: every text trimmed, as add and copy store them).
    static void PersonToEditor(const TPersonRecord& person, TfrmPodatnicyEdytor& editor);
    static void EditorToPerson(const TfrmPodatnicyEdytor& editor, TPersonRecord& person, bool trimAll);

protected:
    void SetupDataSource() override;
    void FormShow() override;

private:
    // Shows a new editor for the person; true when it was confirmed, with
    // the person read back.
    bool RunEditor(TPersonRecord& person, bool newRecord, bool forSpouse, bool identifierLocked, bool trimAll);
    void StoreNew(TPersonRecord& person);
    void Report(const QString& error);

    TProgramServices& m_services;
};
