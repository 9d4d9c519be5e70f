// Saving a declaration set into DEKLARACJA and opening it again.
#include "DeklaracjeLista_U.h"
#include "KreatorDane_U.h"
#include "ProgramServices_U.h"
#include "dmBazaDanych_U.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// The tax year of the season the sets belong to.
constexpr int kSetTaxYear = 2017;

// The message is shown only when the information hook is set; with no hook it is dropped, and
// callers still return their own result.
void inform(const TDataUiHooks& ui, const QString& text)
{
    if (ui.ShowInformation)
        ui.ShowInformation(text);
}

// These are the employer-path kinds that concern one employee. For them, saving needs both an
// employer and an employee, and the default set name adds "dla" with the employee's name.
bool isEmployeeForm(TFormKind kind)
{
    return kind == FormKind::PIT11 || kind == FormKind::PIT40 || kind == FormKind::IFT1 || kind == FormKind::IFT1R;
}

// Database ids start at 1, so 0 or a negative id binds as a typed null integer rather than a
// number: idOrNull(0) gives NULL, idOrNull(7) gives 7.
QVariant idOrNull(int id) { return id >= 1 ? QVariant(id) : QVariant(QMetaType(QMetaType::Int)); }

} // namespace

QString TKreatorDane::SetFormsLabel() const { return BuildSetFormsLabel(Forms()); }

// The name is built from the global node's values. For example, on a non-employer path with
// surname S, first name F and label "PIT-37", saved on 5 March 2018, it is "S F PIT-37 za rok 2017
// - 2018-3-5"; month and day are not zero-padded.
QString TKreatorDane::DefaultSetName(const QDate& today)
{
    TKreatorDaneNode* g = GetGlobalNode();
    auto text = [g](const char* key) { return g->GetString(QString::fromLatin1(key)); };
    const QString forms = SetFormsLabel();
    QStringList pieces;
    if (GetMethod() == TFillMethod::Employer) {
        // A non-blank company name stands alone; otherwise the employer's surname and first name
        // are used.
        const bool company = !text("prac_nazwa").trimmed().isEmpty();
        if (company)
            pieces << text("prac_nazwa");
        else
            pieces << text("prac_nazwisko") << text("prac_imie");
        if (isEmployeeForm(EmployerFormKind))
            pieces << QStringLiteral("dla ") + text("pod_Nazwisko") << text("pod_Imie1");
    } else {
        pieces << text("pod_Nazwisko") << text("pod_Imie1");
    }
    pieces << forms;
    // Trimming drops only the spaces that empty first or last pieces leave at the ends.
    return pieces.join(QLatin1Char(' ')).trimmed()
           + QStringLiteral(" za rok %1 - %2-%3-%4").arg(kSetTaxYear).arg(today.year()).arg(today.month()).arg(today.day());
}

bool TKreatorDane::SaveToDatabase()
{
    TdmBazaDanych* db = m_services.Database;
    const TDataUiHooks& ui = m_services.DataUiHooks;
    // A missing or closed database gives false without any message.
    if (!db || !db->IsOpen())
        return false;
    if (db->IsReadOnly()) {
        inform(ui, QStringLiteral("Nie można zapisać zestawu deklaracji.\n\n") + DatabaseReadOnlyMessage(db->DatabasePath()));
        return false;
    }
    TKreatorDaneNode* g = GetGlobalNode();
    const TFillMethod method = GetMethod();
    const int podId = g->GetInt(QStringLiteral("pod_DBID"));
    const int pracId = g->GetInt(QStringLiteral("prac_DBID"));

    // On the employer path, employee forms need both ids; the other forms need only the employer's
    // id, and the employee id may be missing.
    if (method == TFillMethod::Employer) {
        if (pracId < 1 || podId < 1) {
            if (isEmployeeForm(EmployerFormKind)) {
                inform(ui, QStringLiteral("Do poprawnego zapisu danych konieczne jest wybranie pracodawcy i pracownika."));
                return false;
            }
            if (pracId < 1) {
                inform(ui, QStringLiteral("Do poprawnego zapisu danych konieczne jest wybranie pracodawcy."));
                return false;
            }
        }
    } else if (podId < 1) {
        inform(ui, QStringLiteral("Do poprawnego zapisu danych konieczne jest wybranie podatnika."));
        return false;
    }

    // An empty current name means the set was neither loaded nor saved yet, so a default name is
    // offered and the old note is dropped.
    QString name = db->CurrentSetName;
    QString note = db->CurrentSetNote;
    if (name.isEmpty()) {
        name = DefaultSetName(QDate::currentDate());
        note.clear();
    }

    // The name window; a name of an existing set is replaced only when the
    // user agrees, otherwise the window comes back.
    qint64 existing = -1;
    // Each pass shows the name window if it is hooked, and cancelling or a blank name ends the
    // save. Without that hook, an existing name is replaced at once. With the hook, a "no", or no
    // AskYesNo hook, shows the window again.
    for (;;) {
        if (ui.EditSetNameAndNote && !ui.EditSetNameAndNote(name, note))
            return false;
        name = name.trimmed();
        if (name.isEmpty())
            return false;
        // A negative result means no set has this name, so a new row is inserted.
        existing = db->FindDeclarationSet(name);
        if (existing < 0 || !ui.EditSetNameAndNote)
            break;
        if (ui.AskYesNo
            && ui.AskYesNo(QStringLiteral("Zestaw deklaracji o podanej nazwie już istnieje.\r\nZastąpić?")))
            break;
    }

    // Only a set with a spouse (or, on the employer path, an employee) names
    // one; otherwise the column is cleared so that a replaced set does not
    // keep the person of the set it replaces.
    QVariant personId;
    QVariant partnerId;
    if (method == TFillMethod::Employer) {
        personId = pracId;
        // PIT4R and PIT8AR concern no single employee, so ID_MALZONEK is cleared for them; the
        // other employer kinds keep the employee there.
        const bool withEmployee = EmployerFormKind != FormKind::PIT4R && EmployerFormKind != FormKind::PIT8AR;
        partnerId = withEmployee ? idOrNull(podId) : idOrNull(0);
    } else {
        personId = podId;
        // A spouse is stored only when malzonek_wybr is set and mal_DBID is at least 1.
        partnerId = g->GetBool(QStringLiteral("malzonek_wybr")) ? idOrNull(g->GetInt(QStringLiteral("mal_DBID"))) : idOrNull(0);
    }

    QSqlQuery q(db->Database());
    if (existing >= 0)
        q.prepare(QStringLiteral("UPDATE DEKLARACJA SET ID_PODATNIK = ?, ID_MALZONEK = ?, METODA = ?, NAZWA = ?, "
                                 "NOTATKA = ?, DANE = ? WHERE ID = ?"));
    else
        q.prepare(QStringLiteral("INSERT INTO DEKLARACJA (ID_PODATNIK, ID_MALZONEK, METODA, NAZWA, NOTATKA, DANE) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"));
    // The values are bound in placeholder order; for UPDATE the row id, bound last, fills WHERE ID
    // = ?.
    q.addBindValue(personId);
    q.addBindValue(partnerId);
    q.addBindValue(int(method));
    q.addBindValue(name);
    // A null note binds as an empty string, so NOTATKA is never NULL.
    q.addBindValue(note.isNull() ? QStringLiteral("") : note);
    q.addBindValue(SaveToStoredText());
    if (existing >= 0)
        q.addBindValue(existing);
    if (!q.exec()) {
        inform(ui, QStringLiteral("Nie udało się zapisać zestawu deklaracji:\n%1").arg(db->DescribeWriteError(q.lastError())));
        return false;
    }
    // The name and note become current only after a successful write; the note kept here is
    // trimmed, while the stored note stays as typed.
    db->CurrentSetName = name;
    db->CurrentSetNote = note.trimmed();
    return true;
}

bool TKreatorDane::LoadFromDatabase(qint64 setId)
{
    TdmBazaDanych* db = m_services.Database;
    // The set is cleared before any check, so every failed load leaves an empty set.
    Clear();
    if (!db || !db->IsOpen())
        return false;
    QSqlQuery q(db->Database());
    q.prepare(QStringLiteral("SELECT DANE, NAZWA, NOTATKA FROM DEKLARACJA WHERE ID = ?"));
    q.addBindValue(setId);
    // Any of a failed query, a missing row or an unreadable document clears the current name and
    // note.
    if (!q.exec() || !q.next() || !LoadFromText(q.value(0).toString())) {
        db->CurrentSetName.clear();
        db->CurrentSetNote.clear();
        return false;
    }
    db->CurrentSetName = q.value(1).toString();
    db->CurrentSetNote = q.value(2).toString();
    return true;
}
