// The people of the declaration set: choosing a person of the database into
// the set's keys, and writing the set's person back into the database.
#include "frmKreator_U.h"

#include "KreatorDane_U.h"
#include "PersonRecords_U.h"
#include "ProgramServices_U.h"
#include "TaxScale_U.h"
#include "WizardOwner_U.h"
#include "dmBazaDanych_U.h"
#include "FormKinds_U.h"
#include "frmPodatnicyBrow_U.h"
#include "frmPracodawcyBrow_U.h"


namespace {

// Chooses the key prefix of one role's person fields in the set: "mal_" for the spouse and "pod_"
// for the taxpayer. Every person key below is this prefix plus a field name, so PrefixOf(true) +
// "DBID" gives "mal_DBID".
QString PrefixOf(bool spouse) { return spouse ? QStringLiteral("mal_") : QStringLiteral("pod_"); }

} // namespace

// Opens the person browser and, once a pick passes every check, copies that person into the set's
// global node under the role's prefix. It returns false on cancel and on each refusal, and every
// refusal comes before the copy, so a refused pick leaves the set unchanged.
bool TfrmKreator::ChoosePerson(bool spouse, bool employeeMode, bool nonResidentDefault)
{
    TKreatorDaneNode* g = m_data->GetGlobalNode();
    QSqlDatabase db = m_services.Database->Database();
    qint64 picked = -1;
    {
        TfrmPodatnicyBrow browser(m_services, this);
        browser.ForSpouse = spouse;
        // The PFR flag is read per role: "pfr_CzyMalzonek" for the spouse and "pfr_CzyPodatnik"
        // for the taxpayer.
        browser.PrefilledTaken = g->GetBool(spouse ? QStringLiteral("pfr_CzyMalzonek") : QStringLiteral("pfr_CzyPodatnik"));
        browser.EmployeeMode = employeeMode;
        browser.NonResidentDefault = nonResidentDefault;
        browser.OpenSet = m_data.get();
        browser.OpenInfoLink = [this](const QString& address) { m_owner.OpenInfoLink(address); };
        browser.ShowModal();
        if (!browser.Picked)
            return false;
        picked = browser.PickedId();
        // When the role's data came from PFR, the pick must carry the same PESEL / NIP as the set
        // already holds; a different number is refused with a note to drop the PFR data or start a
        // new set.
        if (browser.PrefilledTaken) {
            TPersonRecord chosen;
            // If this read fails, the comparison is skipped and the read below decides the
            // outcome.
            if (ReadPerson(db, picked, chosen) && chosen.PeselNip != g->GetString(PrefixOf(spouse) + QStringLiteral("PESEL_NIP"))) {
                m_services.Messages.ShowInformation(
                    spouse ? QStringLiteral("Wybrano małżonka o innym numerze PESEL / NIP niż dane pobrane z PFR.\r\n\r\n"
                                            "Jeśli chcesz zmienić dane małżonka zrezygnuj z danych PFR lub utwórz nowy "
                                            "zestaw deklaracji.")
                           : QStringLiteral("Wybrano podatnika o innym numerze PESEL / NIP niż dane pobrane z PFR.\r\n\r\n"
                                            "Jeśli chcesz zmienić dane podatnika zrezygnuj z danych PFR lub utwórz nowy "
                                            "zestaw deklaracji."),
                    1);
                return false;
            }
        }
    }
    TPersonRecord person;
    if (!ReadPerson(db, picked, person))
        return false;
    // The other role's DBID key holds the database id of the person already set there, so one
    // record cannot be both taxpayer and spouse.
    if (person.Id == g->GetInt(PrefixOf(!spouse) + QStringLiteral("DBID"))) {
        m_services.Messages.ShowInformation(
            spouse ? QStringLiteral("Wybrano te same dane co u podatnika. Zdefiniuj lub wybierz inne.")
                   : QStringLiteral("Wybrano te same dane co u małżonka. Zdefiniuj lub wybierz inne."),
            1);
        return false;
    }
    // A text the set cannot keep is named before anything is copied, so the
    // set keeps the person it had.
    const QString fault = PersonTextFaultMessage(person, spouse);
    if (!fault.isEmpty()) {
        m_services.Messages.ShowInformation(fault, 1);
        return false;
    }
    RepairPeselNip(db, person);
    CopyPersonToSet(person, *g, PrefixOf(spouse), !spouse, employeeMode, TaxConstants::TaxYear);
    return true;
}

// Picks an employer into the set. The form kind named by "pit_pracodawcy" decides what the browser
// shows: the office for PIT-4R, PIT-8AR, IFT-1 and IFT-1R, and the address only for IFT-1 and
// IFT-1R.
bool TfrmKreator::ChooseEmployer()
{
    TKreatorDaneNode* g = m_data->GetGlobalNode();
    const TFormKind kind = FormNameToKind(g->GetString(QStringLiteral("pit_pracodawcy")));
    const bool withOffice = kind == FormKind::PIT4R || kind == FormKind::PIT8AR || kind == FormKind::IFT1
                            || kind == FormKind::IFT1R;
    const bool withAddress = kind == FormKind::IFT1 || kind == FormKind::IFT1R;
    qint64 picked = -1;
    {
        TfrmPracodawcyBrow browser(m_services, this);
        browser.ShowOffice = withOffice;
        browser.ShowAddress = withAddress;
        browser.ShowModal();
        if (!browser.Picked)
            return false;
        picked = browser.PickedId();
    }
    TEmployerRecord employer;
    bool addressFound = false;
    // ReadEmployer reports through addressFound whether an address came with the record; the copy
    // receives that flag together with withOffice.
    if (!ReadEmployer(m_services.Database->Database(), picked, employer, &addressFound))
        return false;
    // A text the set cannot keep is named before anything is copied, so the
    // set keeps the employer it had.
    const QString fault = EmployerTextFaultMessage(employer);
    if (!fault.isEmpty()) {
        m_services.Messages.ShowInformation(fault, 1);
        return false;
    }
    CopyEmployerToSet(employer, addressFound, withOffice, *g, TaxConstants::TaxYear);
    return true;
}

// Saves the role's person from the set as a new database record. On success, the new id goes into
// the role's DBID key, which ChoosePerson's same-record check and UpdatePersonInDatabase both
// read. On failure, the database error text is shown and the set is not touched.
void TfrmKreator::AddPersonToDatabase(bool spouse)
{
    TKreatorDaneNode* g = m_data->GetGlobalNode();
    TPersonRecord person = PersonFromSet(*g, PrefixOf(spouse));
    QString error;
    if (!InsertPerson(m_services.Database->Database(), person, &error)) {
        m_services.Messages.ShowInformation(QStringLiteral("Nie udało się zapisać danych w bazie.\r\n") + error, 0);
        return;
    }
    // person.Id is read after InsertPerson has filled it in, and narrowed to int for the set's
    // integer key.
    g->SetInt(PrefixOf(spouse) + QStringLiteral("DBID"), int(person.Id));
    m_services.NotifyFirstStrongRun();
}

// Writes the set's person over the stored record whose id is in the role's DBID key. A failed
// write only shows the error, and the set keeps its data.
void TfrmKreator::UpdatePersonInDatabase(bool spouse)
{
    TKreatorDaneNode* g = m_data->GetGlobalNode();
    QSqlDatabase db = m_services.Database->Database();
    TPersonRecord stored;
    TPersonRecord person = PersonFromSet(*g, PrefixOf(spouse));
    // A person the database does not hold is left alone.
    if (!ReadPerson(db, person.Id, stored))
        return;
    QString error;
    if (!UpdatePerson(db, person, false, &error))
        m_services.Messages.ShowInformation(QStringLiteral("Nie udało się zapisać danych w bazie.\r\n") + error, 0);
}
