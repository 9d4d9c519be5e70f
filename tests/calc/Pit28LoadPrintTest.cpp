// Loading a PIT-28 and its PIT-28A and PIT-28B from the set (the person's
// header, the one-time initial values, the 1 % cells) and preparing the
// return's print copy.
#include "CalcHost_U.h"
#include "CalcSet.h"
#include "Cells_PIT28.h"
#include "Cells_PIT28A.h"
#include "Cells_PIT28B.h"
#include "QvrCustomCell.h"

#include <gtest/gtest.h>

using namespace zen::test;

using namespace cells::PIT28;
using namespace cells::PIT28A;
using namespace cells::PIT28B;

namespace {

QString text(TQvrReport& r, const QString& cell) { return r.FindCell(cell)->GetValueAsString(); }
bool ticked(TQvrReport& r, const QString& cell) { return r.FindCell(cell)->GetValueAsBoolean(); }

// The taxpayer and the spouse in the set's global data.
void fillPeople(TKreatorDaneNode& g)
{
    g.SetString(QStringLiteral("urzad_skarbowy"), QStringLiteral("Urząd Skarbowy Kraków-Podgórze"));
    g.SetString(QStringLiteral("pod_PESEL_NIP"), QStringLiteral("80010112345"));
    g.SetString(QStringLiteral("pod_Nazwisko"), QStringLiteral("Kowalski"));
    g.SetString(QStringLiteral("pod_Imie1"), QStringLiteral("Jan"));
    g.SetDate(QStringLiteral("pod_dataur"), QDate(1980, 1, 1));
    g.SetString(QStringLiteral("pod_miejscowosc"), QStringLiteral("Kraków"));
    g.SetString(QStringLiteral("mal_PESEL_NIP"), QStringLiteral("6762001234"));
    g.SetString(QStringLiteral("mal_Nazwisko"), QStringLiteral("Kowalska"));
    g.SetString(QStringLiteral("mal_Imie1"), QStringLiteral("Anna"));
    g.SetDate(QStringLiteral("mal_dataur"), QDate(1982, 2, 2));
    g.SetString(QStringLiteral("mal_miejscowosc"), QStringLiteral("Wieliczka"));
}

TQvrReport& addForm(CalcSet& set, TFormKind kind, std::uint8_t person)
{
    TDeklaracjeLista& forms = set.store.Forms();
    const int main = forms.IndexOfForm(FormKind::PIT28, person) >= 0 ? forms.IndexOfForm(FormKind::PIT28, person)
                                                                     : forms.AddForm(FormKind::PIT28, person, nullptr);
    EXPECT_GE(main, 0);
    TQvrReport* report = forms.GetForm(main);
    if (kind != FormKind::PIT28)
        report = report->Annexes()->GetItem(forms.AddAnnex(main, kind, person, nullptr, 0));
    report->LoadData();
    return *report;
}

// Each person's return and annexes take that person's data into the
// taxpayer's cells; the identifier caption strikes out NIP for a PESEL and
// PESEL for a NIP and names the taxpayer on the spouse's own return too.
// PIT-28B asks for a NIP and leaves a PESEL out.
TEST(Pit28Load, HeaderOfTheFormsPerson)
{
    struct Case {
        std::uint8_t person;
        const char* surname;
        const char* city;
        const char* id;
        QDate born;
        bool strikesNip;
        const char* nipOnPit28B;
    };
    const Case cases[] = {
        { 1, "Kowalski", "Kraków", "80010112345", QDate(1980, 1, 1), true, "" },
        { 2, "Kowalska", "Wieliczka", "6762001234", QDate(1982, 2, 2), false, "6762001234" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.person);
        CalcSet set;
        fillPeople(*set.store.GetGlobalNode());
        TQvrReport& pit = addForm(set, FormKind::PIT28, c.person);
        EXPECT_EQ(pit.FindCell(kom_pit28_rok)->GetValueAsInteger(), 2017);
        EXPECT_EQ(text(pit, kom_pit28_urzad), QStringLiteral("Urząd Skarbowy Kraków-Podgórze"));
        EXPECT_EQ(text(pit, kom_pit28_nazwisko_podatnik), QLatin1String(c.surname));
        EXPECT_EQ(text(pit, kom_pit28_miasto_podatnik), QString::fromUtf8(c.city));
        EXPECT_EQ(text(pit, kom_pit28_NIP_PESEL_podatnik), QLatin1String(c.id));
        EXPECT_EQ(pit.FindCell(kom_pit28_data_ur_podatnik)->GetValueAsDate(), DateToSerial(c.born));
        const QString caption = pit.FindCell(kom_pit28_NIP_PESEL_podatnik)->CellText;
        EXPECT_EQ(caption.startsWith(QStringLiteral("</sS>Identyfikator podatkowy NIP</s>")), c.strikesNip);
        EXPECT_TRUE(caption.endsWith(QStringLiteral("podatnika")));

        TQvrReport& a = addForm(set, FormKind::PIT28A, c.person);
        EXPECT_EQ(a.FindCell(kom_pit28A_rok)->GetValueAsInteger(), 2017);
        EXPECT_EQ(text(a, kom_pit28A_nazwisko_podatnik), QLatin1String(c.surname));
        EXPECT_EQ(text(a, kom_pit28A_NIP_PESEL_podatnik), QLatin1String(c.id));
        EXPECT_EQ(a.FindCell(kom_pit28A_data_ur_podatnik)->GetValueAsDate(), DateToSerial(c.born));
        TQvrReport& b = addForm(set, FormKind::PIT28B, c.person);
        EXPECT_EQ(text(b, kom_pit28B_nazwisko_podatnik), QLatin1String(c.surname));
        EXPECT_EQ(text(b, kom_pit28B_nip_podatnik), QLatin1String(c.nipOnPit28B));
    }
}

// The person's phone and e-mail go into the additional information; on the
// spouse's return a spouse who gives neither leaves it empty.
TEST(Pit28Load, PhoneAndMail)
{
    struct Case {
        std::uint8_t person;
        int flag;
        const char* phone;
        const char* mail;
        const char* expected;
    };
    const Case cases[] = {
        { 1, 1, "600100200", "jan@example.pl", "600100200, jan@example.pl" },
        { 1, 1, "", "jan@example.pl", "jan@example.pl" },
        { 1, 0, "600100200", "", "stored text" },
        { 2, 1, "600100200", "", "600100200" },
        { 2, 0, "600100200", "", "" },
        { 2, 2, "600100200", "", "stored text" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.person) << " " << c.flag);
        CalcSet set;
        TKreatorDaneNode& g = *set.store.GetGlobalNode();
        const QString prefix = c.person == 1 ? QStringLiteral("pod") : QStringLiteral("mal");
        g.SetInt(prefix + QStringLiteral("_czy_telefon_email"), c.flag);
        g.SetString(prefix + QStringLiteral("_telefon"), QLatin1String(c.phone));
        g.SetString(prefix + QStringLiteral("_email"), QLatin1String(c.mail));
        set.store.GetStepNode(QStringLiteral("PIT_28_%1_0").arg(c.person))->SetString(kom_pit28_inne, QStringLiteral("stored text"));
        TQvrReport& pit = addForm(set, FormKind::PIT28, c.person);
        EXPECT_EQ(text(pit, kom_pit28_inne), QLatin1String(c.expected));
    }
}

// The purpose box and the 1 % defaults once per form, in the active
// declarations only; a mass import ticks the purpose box too.
TEST(Pit28Load, InitialValues)
{
    struct Case {
        const char* name;
        TFillMethod method;
        bool massImport;
        bool purposeTicked;
        const char* krs;
    };
    const Case cases[] = {
        { "active declarations", TFillMethod::ActiveDeclarations, false, true, "0000012345" },
        { "mass import", TFillMethod::ActiveDeclarations, true, true, "0000012345" },
        { "wizard", TFillMethod::Wizard, false, false, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalcSet set(SetStart{ c.method });
        set.store.MassImport = c.massImport;
        set.options.oppRodzajKRS = QStringLiteral("wiele");
        set.options.oppNrKRS = QStringLiteral("0000012345");
        set.options.oppCzyZgoda = true;
        set.options.oppCel = QStringLiteral("leczenie");
        TQvrReport& pit = addForm(set, FormKind::PIT28, 1);
        EXPECT_EQ(ticked(pit, kom_pit28_cel_1), c.purposeTicked);
        EXPECT_EQ(text(pit, kom_pit28_krs), QLatin1String(c.krs));
        EXPECT_EQ(ticked(pit, kom_pit28_zgoda), c.purposeTicked);
        EXPECT_TRUE(set.openSet.InitialisedForms.contains(QStringLiteral("610")));

        // Loaded again in the same set: what the user changed stays.
        pit.FindCell(kom_pit28_krs)->SetValueAsString(QStringLiteral("0000099999"));
        pit.SaveData();
        pit.LoadData();
        EXPECT_EQ(text(pit, kom_pit28_krs), QStringLiteral("0000099999"));
    }
}

// The copy the print window prints: the filled form written out and read
// back, with the form's print operation.
std::unique_ptr<TQvrReport> printCopy(TQvrReport& form)
{
    auto copy = std::make_unique<TQvrReport>();
    copy->Host = form.ReportHost();
    copy->Tag = form.Tag;
    copy->Person = form.Person;
    copy->ReportName = form.ReportName;
    copy->SetScript(form.SaveScript());
    copy->OnPrint = form.OnPrint;
    return copy;
}

// A correction prints without the 1 % allocation; the saved year choice
// prints the next year. The form in the set keeps what the user entered.
TEST(Pit28Print, CorrectionAndYearOnThePrintCopyOnly)
{
    CalcSet set;
    set.options.stosujObecnyRokZapisany = true;
    set.options.oppRodzajKRS = QStringLiteral("wiele");
    TQvrReport& pit = addForm(set, FormKind::PIT28, 1);
    TypeAmount(pit, kom_pit28_doliczenie_do_ryczaltu, 5000);
    TypeText(pit, kom_pit28_krs, QStringLiteral("0000270809"));
    TypeText(pit, kom_pit28_cel_szczegolowy, QStringLiteral("leczenie"));
    TypeTick(pit, kom_pit28_zgoda);
    TypeTick(pit, kom_pit28_cel_2);
    ASSERT_EQ(pit.FindCell(kom_pit28_kwota_1procent)->GetValueAsFloat(), 50);

    auto copy = printCopy(pit);
    copy->DoPrint();
    EXPECT_EQ(copy->FindCell(kom_pit28_rok)->GetValueAsInteger(), 2018);
    EXPECT_EQ(text(*copy, kom_pit28_krs), QString());
    EXPECT_EQ(text(*copy, kom_pit28_cel_szczegolowy), QString());
    EXPECT_FALSE(ticked(*copy, kom_pit28_zgoda));
    EXPECT_EQ(copy->FindCell(kom_pit28_kwota_1procent)->GetValueAsFloat(), 0);

    EXPECT_EQ(pit.FindCell(kom_pit28_rok)->GetValueAsInteger(), 2017);
    EXPECT_EQ(text(pit, kom_pit28_krs), QStringLiteral("0000270809"));
    EXPECT_TRUE(ticked(pit, kom_pit28_zgoda));
    EXPECT_EQ(pit.FindCell(kom_pit28_kwota_1procent)->GetValueAsFloat(), 50);
}

} // namespace
