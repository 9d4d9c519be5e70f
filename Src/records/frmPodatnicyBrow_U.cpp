/*
 * Lists the database's people (taxpayers, spouses, employees) and runs each add, copy, edit and
 * delete through a modal taxpayer editor. PersonToEditor and EditorToPerson carry a TPersonRecord
 * into the editor's fields and back, and RunEditor puts that round trip around the modal show.
 * Mode fields set by the caller before showing (ForSpouse, EmployeeMode, NonResidentDefault,
 * PrefilledTaken, OpenSet) are copied into every editor. People can also be imported from an older
 * data file or XML; when the list is empty on show, the previous season's database is offered
 * automatically.
 */
#include "frmPodatnicyBrow_U.h"

#include "KreatorDane_U.h"
#include "ProgramServices_U.h"
#include "RecordFields_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"
#include "TorvanDBGrid.h"
#include "TorvanDataSet.h"
#include "dmBazaDanych_U.h"
#include "PeopleImport_U.h"
#include "frmPodatnicyEdytor_U.h"
#include "frmSzukajUserowShow_U.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <memory>

namespace {

// PreviousSeasonFile puts the year before this one in place of this year in the folder name, and
// tries the fixed per-year folders counting down from that year.
constexpr int TaxYear = 2017;

// These overloads let EditorToPerson read line edits, lookup combos and plain combos with one
// call, trimming only when asked.
QString Text(const QLineEdit* e, bool trim) { return trim ? e->text().trimmed() : e->text(); }
QString Text(const TTorvanComboString* c, bool trim) { return trim ? c->Value().trimmed() : c->Value(); }
QString Text(const QComboBox* c, bool trim) { return trim ? c->currentText().trimmed() : c->currentText(); }

} // namespace

// SetupDataSource uses the database without a null check, while ProgramFolder is derived only when
// a database exists.
TfrmPodatnicyBrow::TfrmPodatnicyBrow(TProgramServices& services, QWidget* parent)
    : TwzBrowser(services.Modal, services.Messages, QStringLiteral("Podatnicy"), parent), m_services(services)
{
    setObjectName(QStringLiteral("frmPodatnicyBrow"));
    // Each action link is added to the action panel's horizontal layout, and activating it runs
    // its action; the "#" target is never used.
    labKopijDane = new QLabel(QStringLiteral("<a href=\"#\">Kopiuj dane wskazanego podatnika</a>"), pnlAkcje);
    labKopijDane->setObjectName(QStringLiteral("labKopijDane"));
    labKopijDane->setCursor(Qt::PointingHandCursor);
    static_cast<QHBoxLayout*>(pnlAkcje->layout())->addWidget(labKopijDane);
    connect(labKopijDane, &QLabel::linkActivated, this, &TfrmPodatnicyBrow::actKopiujExecute);
    labImportuj = new QLabel(QStringLiteral("<a href=\"#\">Pobierz dane z ubiegłych lat</a>"), pnlAkcje);
    labImportuj->setObjectName(QStringLiteral("labImportuj"));
    labImportuj->setCursor(Qt::PointingHandCursor);
    static_cast<QHBoxLayout*>(pnlAkcje->layout())->addWidget(labImportuj);
    connect(labImportuj, &QLabel::linkActivated, this, &TfrmPodatnicyBrow::btnImportujClick);
    if (services.Database)
        ProgramFolder = QFileInfo(services.Database->DatabasePath()).absolutePath();
    SetupDataSource();
}

void TfrmPodatnicyBrow::SetupDataSource()
{
    // Setting EditorClass is what lets the copy link become enabled and actKopiujExecute run.
    EditorClass = &TfrmPodatnicyEdytor::staticMetaObject;
    // The data set reads six PODATNIK columns. ID, PESEL and NIP get no caption and zero width, so
    // they stay readable (PickedId uses ID) without being seen.
    SetDataSet(new TTorvanDataSet(m_services.Database->Database(), QStringLiteral("PODATNIK"),
                                  {QStringLiteral("ID"), QStringLiteral("IMIE1"), QStringLiteral("NAZWISKO"),
                                   QStringLiteral("PESEL_NIP"), QStringLiteral("PESEL"), QStringLiteral("NIP")},
                                  this));
    grdDane->SetColumn(QStringLiteral("ID"), QString(), 0);
    grdDane->SetColumn(QStringLiteral("IMIE1"), QStringLiteral("Imię"), 150);
    grdDane->SetColumn(QStringLiteral("NAZWISKO"), QStringLiteral("Nazwisko"), 176);
    grdDane->SetColumn(QStringLiteral("PESEL_NIP"), QStringLiteral("PESEL / NIP"), 210);
    grdDane->SetColumn(QStringLiteral("PESEL"), QString(), 0);
    grdDane->SetColumn(QStringLiteral("NIP"), QString(), 0);
    SetButtons(7);
    // Copying needs a current person.
    const auto copyFollows = [this] { labKopijDane->setEnabled(EditorClass && IsDataOpen() && !DataSet()->IsEmpty()); };
    connect(DataSet(), &QAbstractItemModel::modelReset, this, copyFollows);
    copyFollows();
}

void TfrmPodatnicyBrow::FormShow()
{
    // The base show runs first so the data is open before its emptiness is tested.
    TwzBrowser::FormShow();
    labTytulOkna->setText(EmployeeMode ? QStringLiteral("Pracownicy") : QStringLiteral("Podatnicy"));
    labTytulOkna->adjustSize();
    // An empty list offers the people of the previous season.
    if (!IsDataOpen() || !DataSet()->IsEmpty())
        return;
    // An empty result means no other season's file exists, so nothing is asked.
    const QString previous = PreviousSeasonFile();
    if (previous.isEmpty())
        return;
    // Only "Tak" imports, and always from a database file, never from XML.
    if (m_messages.AskTwoChoices(QStringLiteral("Znaleziono dane ")
                                     + (EmployeeMode ? QStringLiteral("pracowników") : QStringLiteral("podatników"))
                                     + QStringLiteral(" z poprzedniego roku. Czy chcesz je pobrać?"),
                                 QStringLiteral("Tak"), QStringLiteral("Nie"), 1))
        ImportPeople(previous, false);
}

QString TfrmPodatnicyBrow::PreviousSeasonFile() const
{
    const int year = TaxYear;
    // The program's own file, compared below so that it is never offered as the previous season.
    const QString own = m_services.Database ? QFileInfo(m_services.Database->DatabasePath()).absoluteFilePath() : QString();
    // The replace works on a copy, so ProgramFolder is unchanged; e.g. "D:/Prog 2017" gives
    // "D:/Prog 2016/Dane.mdb", compared case-insensitively.
    QStringList candidates = {QDir(QString(ProgramFolder).replace(QString::number(year), QString::number(year - 1),
                                                                  Qt::CaseInsensitive))
                                  .filePath(QStringLiteral("Dane.mdb"))};
    // Then fixed per-year folders from 2016 down to 2011, newest first.
    for (int y = year - 1; y >= 2011; --y)
        candidates << QStringLiteral("c:/Zenobar %1/Dane.mdb").arg(y);
    // The first candidate that exists as a file wins; an empty string means none was found.
    for (const QString& c : candidates) {
        const QFileInfo file(c);
        // A folder without the year in its name would name the program's
        // own file: that is no previous season.
        if (file.isFile() && file.absoluteFilePath() != own)
            return file.absoluteFilePath();
    }
    return {};
}

void TfrmPodatnicyBrow::btnImportujClick()
{
    // A shared find-data window is used while it exists; otherwise a temporary one is made and
    // destroyed when this method returns.
    std::unique_ptr<TfrmSzukajUserowShow> own;
    TfrmSzukajUserowShow* search = frmSzukajUserowShow.data();
    if (!search) {
        own = std::make_unique<TfrmSzukajUserowShow>(m_services.Modal, m_services.Messages, this);
        search = own.get();
    }
    // The data-kind panel is shown so XmlKindChosen reports the user's choice of reader.
    search->pnlRodzajDanych->setVisible(true);
    search->ShowModal();
    // An empty ChosenPath means the window was left without a choice, so nothing is imported.
    if (!search->ChosenPath.isEmpty())
        ImportPeople(search->ChosenPath, search->XmlKindChosen());
}

void TfrmPodatnicyBrow::ImportPeople(const QString& path, bool fromXml)
{
    const TPeopleImport result = fromXml ? ImportPeopleFromXml(m_services.Database->Database(), m_messages, path)
                                         : ImportPeopleFromDatabase(m_services.Database->Database(), path);
    // The grid is refreshed even when nothing was read, and the first strong run is reported only
    // when something was.
    RefreshData();
    if (result.AnythingRead)
        m_services.NotifyFirstStrongRun();
    m_messages.ShowInformation(PeopleImportMessage(result, EmployeeMode), 1);
}

qint64 TfrmPodatnicyBrow::PickedId() const
{
    // There is no current row when the value is invalid, hence -1.
    const QVariant id = CurrentValue(QStringLiteral("ID"));
    return id.isValid() ? id.toLongLong() : -1;
}

void TfrmPodatnicyBrow::PersonToEditor(const TPersonRecord& p, TfrmPodatnicyEdytor& e)
{
    // Every text is trimmed on the way in, whatever trimAll will be on the way out.
    e.edtNazwisko->setText(p.Nazwisko.trimmed());
    e.edtImie->setText(p.Imie1.trimmed());
    e.edtImieOjca->setText(p.ImieOjca.trimmed());
    e.edtImieMatki->setText(p.ImieMatki.trimmed());
    e.edtMiejsceUrodzenia->setText(p.MiejsceUr.trimmed());
    e.edtNIP->setText(p.Nip.trimmed());
    e.edtPesel->setText(p.Pesel.trimmed());
    e.edtPeselNip->setText(p.PeselNip.trimmed());
    // For an invalid birth date the three lists keep whatever they showed before.
    if (p.DataUr.isValid()) {
        SetListNumber(e.edDataUr_r, p.DataUr.year());
        SetListNumber(e.edDataUr_m, p.DataUr.month());
        SetListNumber(e.edDataUr_d, p.DataUr.day());
    }
    e.edtUrzadSkarbowy->SetValue(p.UrzadSk.trimmed());
    // Only a stored 1 ticks the box; any other value leaves it clear.
    e.cbDaneCzyKonto->setChecked(p.CzyRachunek == 1);
    e.edtNrKontaBank->setText(p.Rachunek.trimmed());
    e.cbDaneCzyTelefonEmail->setChecked(p.CzyTelefonEmail == 1);
    e.edtTelefon->setText(p.Telefon.trimmed());
    e.edtEmail->setText(p.Email.trimmed());
    e.edtRezydentIdent->setText(p.RezydentIdent.trimmed());
    e.edtRezydentRodzajIdent->setEditText(p.RezydentRodzaj.trimmed());
    e.edtRezydentKrajIdent->SetValue(p.RezydentKraj.trimmed());
    const TAddressRecord& a = p.Address;
    e.edtKraj->SetValue(a.Kraj.trimmed());
    // The province is chosen in the list by its exact text; any other text
    // leaves no choice.
    e.edtWojewodztwo->setCurrentIndex(e.edtWojewodztwo->findText(a.Wojewodztwo.trimmed(), Qt::MatchExactly));
    e.edtPowiat->setText(a.Powiat.trimmed());
    e.edtGmina->setText(a.Gmina.trimmed());
    e.edtUlica->setText(a.Ulica.trimmed());
    e.edtNrDomu->setText(a.NrDomu.trimmed());
    e.edtNrLokalu->setText(a.NrLokalu.trimmed());
    e.edtMiejscowosc->setText(a.Miejscowosc.trimmed());
    e.edtKodPocztowy->setText(a.KodPocztowy.trimmed());
    e.edtPoczta->setText(a.Poczta.trimmed());
}

void TfrmPodatnicyBrow::EditorToPerson(const TfrmPodatnicyEdytor& e, TPersonRecord& p, bool trim)
{
    p.Nazwisko = Text(e.edtNazwisko, trim);
    p.Imie1 = Text(e.edtImie, trim);
    p.ImieOjca = Text(e.edtImieOjca, trim);
    p.ImieMatki = Text(e.edtImieMatki, trim);
    p.MiejsceUr = Text(e.edtMiejsceUrodzenia, trim);
    p.Nip = Text(e.edtNIP, trim);
    p.Pesel = Text(e.edtPesel, trim);
    p.PeselNip = Text(e.edtPeselNip, trim);
    // BirthDate builds the date from the three lists.
    p.DataUr = BirthDate(e.edDataUr_d, e.edDataUr_m, e.edDataUr_r);
    p.UrzadSk = Text(e.edtUrzadSkarbowy, trim);
    p.CzyRachunek = e.cbDaneCzyKonto->isChecked() ? 1 : 0;
    // Spaces are always removed from the account number, trimAll or not; e.g. "12 3456 7890" is
    // stored as "1234567890".
    p.Rachunek = e.edtNrKontaBank->text().remove(u' ');
    p.CzyTelefonEmail = e.cbDaneCzyTelefonEmail->isChecked() ? 1 : 0;
    p.Telefon = Text(e.edtTelefon, trim);
    p.Email = Text(e.edtEmail, trim);
    // Residency fields are read only in employee mode, and always trimmed. Otherwise the person
    // keeps the values it already had, which for a copy are the copied ones.
    if (e.EmployeeMode) {
        p.CzyRezydent = e.rbRezydentTak->isChecked() ? 1 : 0;
        p.RezydentIdent = e.edtRezydentIdent->text().trimmed();
        p.RezydentRodzaj = e.edtRezydentRodzajIdent->currentText().trimmed();
        p.RezydentKraj = e.edtRezydentKrajIdent->Value().trimmed();
    }
    TAddressRecord& a = p.Address;
    a.Kraj = Text(e.edtKraj, trim);
    a.Wojewodztwo = Text(e.edtWojewodztwo, trim);
    a.Powiat = Text(e.edtPowiat, trim);
    a.Gmina = Text(e.edtGmina, trim);
    a.Ulica = Text(e.edtUlica, trim);
    a.NrDomu = Text(e.edtNrDomu, trim);
    a.NrLokalu = Text(e.edtNrLokalu, trim);
    a.Miejscowosc = Text(e.edtMiejscowosc, trim);
    a.KodPocztowy = Text(e.edtKodPocztowy, trim);
    a.Poczta = Text(e.edtPoczta, trim);
}

bool TfrmPodatnicyBrow::RunEditor(TPersonRecord& person, bool newRecord, bool forSpouse, bool identifierLocked,
                                  bool trimAll)
{
    // The editor lives only for this call. Mode fields are copied in before the fields are filled
    // and the editor is shown, because its FormShow reads them.
    TfrmPodatnicyEdytor editor(m_services, this);
    editor.ForSpouse = forSpouse;
    editor.EmployeeMode = EmployeeMode;
    editor.NonResidentDefault = NonResidentDefault;
    editor.IsNewRecord = newRecord;
    editor.IdentifierLocked = identifierLocked;
    editor.OpenSet = OpenSet;
    editor.OpenInfoLink = OpenInfoLink;
    if (EmployeeMode) {
        // NonResidentDefault overrides the stored flag: with it set the "nie" button is checked
        // even for CzyRezydent 1.
        const bool resident = !NonResidentDefault && person.CzyRezydent == 1;
        editor.rbRezydentTak->setChecked(resident);
        editor.rbRezydentNie->setChecked(!resident);
    }
    PersonToEditor(person, editor);
    // The hook runs after the fields are filled and before the modal show, so it sees the editor
    // as the user would.
    if (OnEditorCreated)
        OnEditorCreated(editor);
    editor.ShowModal();
    // When the editor is not confirmed, the person is left exactly as passed in.
    if (!editor.Confirmed)
        return false;
    EditorToPerson(editor, person, trimAll);
    return true;
}

void TfrmPodatnicyBrow::Report(const QString& error)
{
    m_messages.ShowInformation(QStringLiteral("Nie udało się zapisać danych w bazie.\r\n") + error, 0);
}

void TfrmPodatnicyBrow::StoreNew(TPersonRecord& person)
{
    // Outside the employer path a new person is always a resident.
    if (!EmployeeMode)
        person.CzyRezydent = 1;
    QString error;
    // On failure the error is shown and nothing is refreshed or selected.
    if (!InsertPerson(m_services.Database->Database(), person, &error)) {
        Report(error);
        return;
    }
    RefreshData();
    // After the refresh, the row whose ID equals person.Id becomes the current row.
    const int row = DataSet()->FindRow(QStringLiteral("ID"), person.Id);
    grdDane->SetCurrentRow(row);
    m_services.NotifyFirstStrongRun();
    m_services.TrackAction(QStringLiteral("akcja_dodano_podatnika"));
}

void TfrmPodatnicyBrow::AddRecord()
{
    TPersonRecord person;
    // A new person starts with Polish residency unless non-resident is the default, and with the
    // country, province, county and commune defaults from the options.
    person.CzyRezydent = NonResidentDefault ? 0 : 1;
    person.Address.Kraj = QStringLiteral("POLSKA");
    const TOpcjeProgramu& o = m_services.Options;
    person.Address.Wojewodztwo = o.jedyneSluszneWojewodztwo;
    person.Address.Powiat = o.jedynySlusznyPowiat;
    person.Address.Gmina = o.jedynaSlusznaGmina;
    // Added people are new records stored with every text trimmed.
    if (RunEditor(person, true, ForSpouse, false, true))
        StoreNew(person);
}

void TfrmPodatnicyBrow::actKopiujExecute()
{
    TPersonRecord current;
    // Nothing happens without an editor class, a current row, or a record that can be read.
    if (!EditorClass || CurrentRow() < 0 || !ReadPerson(m_services.Database->Database(), PickedId(), current))
        return;
    // The office, the contact and the whole address are kept; the identity
    // is cleared. The copy gets an address row of its own.
    TPersonRecord person;
    person.UrzadSk = current.UrzadSk;
    person.Telefon = current.Telefon;
    person.Email = current.Email;
    person.CzyRachunek = current.CzyRachunek;
    person.CzyTelefonEmail = current.CzyTelefonEmail;
    person.Address = current.Address;
    person.CzyRezydent = current.CzyRezydent;
    person.RezydentIdent = current.RezydentIdent;
    person.RezydentRodzaj = current.RezydentRodzaj;
    person.RezydentKraj = current.RezydentKraj;
    // The copy is always opened outside spouse mode, so the editor's "insert taxpayer data" button
    // stays hidden for it.
    if (RunEditor(person, true, false, false, true))
        StoreNew(person);
}

void TfrmPodatnicyBrow::EditRecord()
{
    TPersonRecord person;
    if (!ReadPerson(m_services.Database->Database(), PickedId(), person))
        return;
    // A record without a combined identifier shows its PESEL, or else its NIP, in the PESEL / NIP
    // field.
    if (person.PeselNip.isEmpty())
        person.PeselNip = !person.Pesel.isEmpty() ? person.Pesel : person.Nip;
    bool locked = false;
    // The identifier is locked only after pre-filled data were taken and when a set is open. It is
    // locked when it equals the set's stored taxpayer identifier, or the spouse's in spouse mode.
    if (PrefilledTaken && OpenSet) {
        const QString key = ForSpouse ? QStringLiteral("mal_PESEL_NIP") : QStringLiteral("pod_PESEL_NIP");
        locked = person.PeselNip == OpenSet->GetGlobalNode()->GetString(key);
    }
    // Edits are stored without trimming, exactly as typed, apart from the account-number and
    // residency rules.
    if (!RunEditor(person, false, ForSpouse, locked, false))
        return;
    QString error;
    // A failed update is reported, but the grid is refreshed either way.
    if (!UpdatePerson(m_services.Database->Database(), person, EmployeeMode, &error))
        Report(error);
    RefreshData();
}

bool TfrmPodatnicyBrow::CanDelete()
{
    // The base rules are checked first; only then is the picked person looked up in the saved
    // sets.
    if (!TwzBrowser::CanDelete())
        return false;
    // A person named by a saved set, as taxpayer or as spouse, stays.
    if (!PersonUsedBySavedSets(m_services.Database->Database(), PickedId()))
        return true;
    m_messages.ShowInformation(EmployeeMode
                                   ? QStringLiteral("Dane pracownika są używane przez zapisane deklaracje.\r\nNie można usunąć.")
                                   : QStringLiteral("Dane podatnika są używane przez zapisane deklaracje.\r\nNie można usunąć."),
                               3);
    return false;
}

void TfrmPodatnicyBrow::DeleteRecord()
{
    // Deleting needs a current row, passing CanDelete, and a confirmed question, in that order.
    if (CurrentRow() < 0 || !CanDelete())
        return;
    if (!m_messages.AskYesNo(EmployeeMode ? QStringLiteral("Czy na pewno usunąć tego pracownika?")
                                          : QStringLiteral("Czy na pewno usunąć tego podatnika?"),
                             2))
        return;
    QString error;
    // A failed delete is reported, and the grid is refreshed either way.
    if (!DeletePerson(m_services.Database->Database(), PickedId(), &error))
        Report(error);
    RefreshData();
}
