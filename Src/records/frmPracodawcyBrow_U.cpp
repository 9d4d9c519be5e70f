/*
 * Lists the rows of the PRACODAWCA table and lets the user add, edit, delete and import them. Add
 * and edit both go through RunEditor, which copies a TEmployerRecord into the employer editor,
 * shows it modally and copies it back, keeping any stored field the editor did not show. Imports
 * come from either the previous season's file, offered by FormShow when the list is empty, or a
 * file chosen in the search window. Every change, successful or not, ends with RefreshData so the
 * grid matches the database.
 */
#include "frmPracodawcyBrow_U.h"

#include "ProgramServices_U.h"
#include "RecordFields_U.h"
#include "TorvanCombo.h"
#include "TorvanDBGrid.h"
#include "TorvanDataSet.h"
#include "dmBazaDanych_U.h"
#include "frmPracodawcyEdytor_U.h"
#include "frmSzukajUserowShow_U.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <memory>

namespace {

// PreviousSeasonFile uses TaxYear and TaxYear - 1 to turn this season's folder name into the
// previous season's.
constexpr int TaxYear = 2017;

// The employers' rows, whose name column shows a natural person's first
// name and surname and any other payer's full name.
class TEmployerDataSet : public TTorvanDataSet {
public:
    using TTorvanDataSet::TTorvanDataSet;

    // Only the display text of the NAZWA column is replaced. Every other role and column falls
    // through to the base data set. That is why the CZY_OS_FIZ and IMIE1 columns are loaded even
    // though the grid hides them.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole && index.column() == FieldIndex(QStringLiteral("NAZWA"))) {
            const int row = index.row();
            return EmployerDisplayName(Value(row, QStringLiteral("CZY_OS_FIZ")).toInt(),
                                       Value(row, QStringLiteral("NAZWA")).toString(),
                                       Value(row, QStringLiteral("IMIE1")).toString(),
                                       Value(row, QStringLiteral("NAZWISKO")).toString());
        }
        return TTorvanDataSet::data(index, role);
    }
};

} // namespace

// ProgramFolder defaults to the database's folder only when a database exists; otherwise it stays
// empty. The import link goes first in the button row only if that row's layout is a QHBoxLayout.
TfrmPracodawcyBrow::TfrmPracodawcyBrow(TProgramServices& services, QWidget* parent)
    : TwzBrowser(services.Modal, services.Messages, QStringLiteral("Pracodawcy"), parent), m_services(services)
{
    setObjectName(QStringLiteral("frmPracodawcyBrow"));
    if (services.Database)
        ProgramFolder = QFileInfo(services.Database->DatabasePath()).absolutePath();
    labImportuj = new QLabel(QStringLiteral("<a href=\"#\">Pobierz dane z ubiegłych lat</a>"), pnlPrzyciskiWybor);
    labImportuj->setObjectName(QStringLiteral("labImportuj"));
    labImportuj->setCursor(Qt::PointingHandCursor);
    if (auto* row = qobject_cast<QHBoxLayout*>(pnlPrzyciskiWybor->layout()))
        row->insertWidget(0, labImportuj);
    connect(labImportuj, &QLabel::linkActivated, this, &TfrmPracodawcyBrow::labImportujClick);
    // SetupDataSource runs last, once the link exists; called from the constructor, it binds to
    // this class's version.
    SetupDataSource();
}

void TfrmPracodawcyBrow::SetupDataSource()
{
    EditorClass = &TfrmPracodawcyEdytor::staticMetaObject;
    SetDataSet(new TEmployerDataSet(m_services.Database->Database(), QStringLiteral("PRACODAWCA"),
                                    {QStringLiteral("ID"), QStringLiteral("NAZWA"), QStringLiteral("PESEL_NIP"),
                                     QStringLiteral("NAZWISKO"), QStringLiteral("CZY_OS_FIZ"), QStringLiteral("IMIE1")},
                                    this));
    // Columns with no title and width 0 are loaded only to feed PickedId and the display name.
    grdDane->SetColumn(QStringLiteral("ID"), QString(), 0);
    grdDane->SetColumn(QStringLiteral("NAZWA"), QStringLiteral("Nazwa"), 260);
    grdDane->SetColumn(QStringLiteral("PESEL_NIP"), QStringLiteral("NIP"), 130);
    grdDane->SetColumn(QStringLiteral("NAZWISKO"), QStringLiteral("Nazwisko"), 150);
    grdDane->SetColumn(QStringLiteral("CZY_OS_FIZ"), QString(), 0);
    grdDane->SetColumn(QStringLiteral("IMIE1"), QString(), 0);
    SetButtons(7);
}

void TfrmPracodawcyBrow::FormShow()
{
    TwzBrowser::FormShow();
    // An empty list offers the employers of the previous season.
    if (!IsDataOpen() || !DataSet()->IsEmpty())
        return;
    const QString previous = PreviousSeasonFile();
    if (previous.isEmpty())
        return;
    if (m_messages.AskYesNo(QStringLiteral("Znaleziono dane pracodawców z poprzedniego roku. Czy chcesz je pobrać?"), 2))
        ImportFrom(previous);
}

// The candidates are checked in order, and the first existing file that is not the program's own
// database wins. If none qualifies, the result is empty. With no database, own is empty and
// nothing is excluded.
QString TfrmPracodawcyBrow::PreviousSeasonFile() const
{
    const QString own = m_services.Database ? QFileInfo(m_services.Database->DatabasePath()).absoluteFilePath() : QString();
    const QString year = QString::number(TaxYear);
    const QString before = QString::number(TaxYear - 1);
    const QStringList candidates = {
        QDir(QString(ProgramFolder).replace(year, before, Qt::CaseInsensitive)).filePath(QStringLiteral("Dane.mdb")),
        QStringLiteral("c:/Zenobar %1/Dane.mdb").arg(before),
    };
    for (const QString& c : candidates) {
        const QFileInfo file(c);
        // A folder without the year in its name would name the program's
        // own file: that is no previous season.
        if (file.isFile() && file.absoluteFilePath() != own)
            return file.absoluteFilePath();
    }
    return {};
}

void TfrmPracodawcyBrow::labImportujClick()
{
    // The shared search window is used when it exists. Otherwise a temporary one is created and
    // destroyed when this method returns.
    std::unique_ptr<TfrmSzukajUserowShow> own;
    TfrmSzukajUserowShow* search = frmSzukajUserowShow.data();
    if (!search) {
        own = std::make_unique<TfrmSzukajUserowShow>(m_services.Modal, m_services.Messages, this);
        search = own.get();
    }
    search->pnlRodzajDanych->setVisible(false);
    // The list of a search for the old XML files holds no employers.
    search->cbWersjaProgramu->setCurrentIndex(0);
    search->ShowModal();
    // An empty ChosenPath, as when the window is closed without a choice, imports nothing.
    if (!search->ChosenPath.isEmpty())
        ImportFrom(search->ChosenPath);
}

// The list is refreshed and the result message shown even when nothing was added. The first-run
// notice and the action tracking happen only when at least one employer was added.
void TfrmPracodawcyBrow::ImportFrom(const QString& path)
{
    const TEmployerImport result = ImportEmployers(m_services.Database->Database(), path);
    RefreshData();
    if (result.Added > 0) {
        m_services.NotifyFirstStrongRun();
        m_services.TrackAction(QStringLiteral("akcja_dodano_pracodawce"));
    }
    m_messages.ShowInformation(EmployerImportMessage(result), 1);
}

qint64 TfrmPracodawcyBrow::PickedId() const
{
    const QVariant id = CurrentValue(QStringLiteral("ID"));
    // An invalid current value, as when no row is current, maps to -1.
    return id.isValid() ? id.toLongLong() : -1;
}

void TfrmPracodawcyBrow::EmployerToEditor(const TEmployerRecord& e, TfrmPracodawcyEdytor& editor, bool withOffice,
                                         bool withAddress)
{
    editor.edtPeselNip->setText(e.PeselNip.trimmed());
    // Both radio buttons are set so exactly one is checked. CzyOsFiz 1 means a natural person, and
    // any other value, such as 0 or 2, means a non-natural one.
    editor.rbOsobaFiz->setChecked(e.CzyOsFiz == 1);
    editor.rbOsobaNieFiz->setChecked(e.CzyOsFiz != 1);
    editor.edtNazwa->setText(e.Nazwa.trimmed());
    editor.edtREGON->setText(e.Regon.trimmed());
    editor.edtNazwisko->setText(e.Nazwisko.trimmed());
    editor.edtImie->setText(e.Imie1.trimmed());
    // An invalid birth date leaves the three date combos as they were.
    if (e.DataUr.isValid()) {
        SetListNumber(editor.edDataUr_r, e.DataUr.year());
        SetListNumber(editor.edDataUr_m, e.DataUr.month());
        SetListNumber(editor.edDataUr_d, e.DataUr.day());
    }
    if (withOffice)
        editor.edtUrzadSkarbowy->SetValue(e.UrzadSk.trimmed());
    if (withAddress) {
        const TAddressRecord& a = e.Address;
        editor.edtKraj->SetValue(a.Kraj.trimmed());
        // A province not in the list gives index -1, which leaves the combo with no selection.
        editor.edtWojewodztwo->setCurrentIndex(editor.edtWojewodztwo->findText(a.Wojewodztwo.trimmed(), Qt::MatchExactly));
        editor.edtPowiat->setText(a.Powiat.trimmed());
        editor.edtGmina->setText(a.Gmina.trimmed());
        editor.edtUlica->setText(a.Ulica.trimmed());
        editor.edtNrDomu->setText(a.NrDomu.trimmed());
        editor.edtNrLokalu->setText(a.NrLokalu.trimmed());
        editor.edtMiejscowosc->setText(a.Miejscowosc.trimmed());
        editor.edtKodPocztowy->setText(a.KodPocztowy.trimmed());
        editor.edtPoczta->setText(a.Poczta.trimmed());
    }
}

// Every field is read back, whether or not the editor showed it. RunEditor restores the fields
// that were hidden.
void TfrmPracodawcyBrow::EditorToEmployer(const TfrmPracodawcyEdytor& editor, TEmployerRecord& e)
{
    e.PeselNip = editor.edtPeselNip->text().trimmed();
    e.CzyOsFiz = editor.rbOsobaFiz->isChecked() ? 1 : 0;
    e.Regon = editor.edtREGON->text().trimmed();
    e.Nazwa = editor.edtNazwa->text().trimmed();
    e.Nazwisko = editor.edtNazwisko->text().trimmed();
    e.Imie1 = editor.edtImie->text().trimmed();
    e.DataUr = BirthDate(editor.edDataUr_d, editor.edDataUr_m, editor.edDataUr_r);
    e.UrzadSk = editor.edtUrzadSkarbowy->Value().trimmed();
    TAddressRecord& a = e.Address;
    a.Kraj = editor.edtKraj->Value().trimmed();
    a.Wojewodztwo = editor.edtWojewodztwo->currentText().trimmed();
    a.Powiat = editor.edtPowiat->text().trimmed();
    a.Gmina = editor.edtGmina->text().trimmed();
    a.Ulica = editor.edtUlica->text().trimmed();
    a.NrDomu = editor.edtNrDomu->text().trimmed();
    a.NrLokalu = editor.edtNrLokalu->text().trimmed();
    a.Miejscowosc = editor.edtMiejscowosc->text().trimmed();
    a.KodPocztowy = editor.edtKodPocztowy->text().trimmed();
    a.Poczta = editor.edtPoczta->text().trimmed();
}

bool TfrmPracodawcyBrow::RunEditor(TEmployerRecord& employer, bool newRecord)
{
    TfrmPracodawcyEdytor editor(m_services, this);
    editor.ShowOffice = ShowOffice;
    editor.ShowAddress = ShowAddress;
    editor.IsNewRecord = newRecord;
    // For a new record, the address is loaded even when hidden, so AddRecord's default country
    // reaches the editor.
    EmployerToEditor(employer, editor, ShowOffice, newRecord || ShowAddress);
    if (OnEditorCreated)
        OnEditorCreated(editor);
    editor.ShowModal();
    // When the editor is cancelled, the record is left untouched and false is returned.
    if (!editor.Confirmed)
        return false;
    // Starting from a copy keeps the fields the editor does not cover, such as Id.
    TEmployerRecord read = employer;
    EditorToEmployer(editor, read);
    // What the editor did not show keeps its stored value.
    if (!ShowOffice)
        read.UrzadSk = employer.UrzadSk;
    // A new record keeps the address read from the editor, so the default country is stored even
    // when the address is hidden.
    if (!ShowAddress && !newRecord)
        read.Address = employer.Address;
    employer = read;
    return true;
}

void TfrmPracodawcyBrow::Report(const QString& error)
{
    m_messages.ShowInformation(QStringLiteral("Nie udało się zapisać danych w bazie.\r\n") + error, 0);
}

void TfrmPracodawcyBrow::AddRecord()
{
    TEmployerRecord employer;
    // A new employer starts as a natural person whose country is POLSKA.
    employer.CzyOsFiz = 1;
    employer.Address.Kraj = QStringLiteral("POLSKA");
    if (!RunEditor(employer, true))
        return;
    if (!ShowOffice)
        employer.UrzadSk.clear();
    QString error;
    if (!InsertEmployer(m_services.Database->Database(), employer, &error)) {
        Report(error);
        return;
    }
    RefreshData();
    // The grid reselects the row whose ID equals employer.Id after the insert.
    grdDane->SetCurrentRow(DataSet()->FindRow(QStringLiteral("ID"), employer.Id));
    m_services.NotifyFirstStrongRun();
    m_services.TrackAction(QStringLiteral("akcja_dodano_pracodawce"));
}

void TfrmPracodawcyBrow::EditRecord()
{
    TEmployerRecord employer;
    // If the picked employer cannot be read (for example, PickedId is -1), nothing happens and no
    // message is shown.
    if (!ReadEmployer(m_services.Database->Database(), PickedId(), employer))
        return;
    if (!RunEditor(employer, false))
        return;
    QString error;
    // ShowOffice and ShowAddress are passed on so the update can leave hidden parts alone. The
    // list is refreshed even if the update fails.
    if (!UpdateEmployer(m_services.Database->Database(), employer, ShowOffice, ShowAddress, &error))
        Report(error);
    RefreshData();
}

bool TfrmPracodawcyBrow::CanDelete()
{
    if (!TwzBrowser::CanDelete())
        return false;
    // Deletion is refused, with a message, only when saved sets still use this employer.
    if (!EmployerUsedBySavedSets(m_services.Database->Database(), PickedId()))
        return true;
    m_messages.ShowInformation(QStringLiteral("Dane pracodawcy są używane przez zapisane deklaracje.\r\nNie można usunąć."), 3);
    return false;
}

void TfrmPracodawcyBrow::DeleteRecord()
{
    // With no current row, CanDelete and the question are skipped entirely. The list is refreshed
    // even when the delete fails.
    if (CurrentRow() < 0 || !CanDelete())
        return;
    if (!m_messages.AskYesNo(QStringLiteral("Czy na pewno usunąć tego pracodawcę?"), 2))
        return;
    QString error;
    if (!DeleteEmployer(m_services.Database->Database(), PickedId(), &error))
        Report(error);
    RefreshData();
}
