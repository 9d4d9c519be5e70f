// PIT-2K under a PIT-37: the header shows the set's persons as they are each
// time the form is loaded, and what the user enters is kept with the set.
#include "CalcSet.h"
#include "Cells_PIT2K.h"
#include "QvrCustomCell.h"

#include <gtest/gtest.h>

using namespace zen::test;

using namespace cells::PIT2K;

namespace {

// The four captions the header cell can take. The strike-out mark is placed around the NIP words
// for a PESEL and around the PESEL words for a NIP. The taxpayer's captions end in "podatnika" and
// the spouse's in "małżonka".
const QString kTaxpayerPesel = QStringLiteral("</sS>Identyfikator podatkowy NIP</s> / numer PESEL </s>(niepot. skreślić) podatnika");
const QString kTaxpayerNip = QStringLiteral("Identyfikator podatkowy NIP / </sS>numer PESEL</s> (niepot. skreślić) podatnika");
const QString kSpousePesel = QStringLiteral("</sS>Identyfikator podatkowy NIP</s> / numer PESEL </s>(niepot. skreślić) małżonka");
const QString kSpouseNip = QStringLiteral("Identyfikator podatkowy NIP / </sS>numer PESEL</s> (niepot. skreślić) małżonka");
// The template's own caption, kept while nothing sets another.
const QString kSpouseTemplate = QStringLiteral("Identyfikator podatkowy NIP / numer PESEL (niepot. skreślić) małżonka");

// Each helper looks a cell up by name and reads one thing from it: the shown value, the date as a
// serial number, or the caption in CellText.
QString text(TQvrReport& r, const QString& cell) { return r.FindCell(cell)->GetValueAsString(); }
double date(TQvrReport& r, const QString& cell) { return r.FindCell(cell)->GetValueAsDate(); }
QString caption(TQvrReport& r, const QString& cell) { return r.FindCell(cell)->CellText; }

// A cell's own value, whatever its kind, as comparable text.
QString ownValue(const TQvrCustomCell& cell)
{
    // Floating and date values are written with 17 significant digits, so two values match as text
    // only when the doubles are the same. A kind not listed gives an empty string, so such cells
    // always compare equal.
    switch (cell.ValueKind) {
    case TQvrValueKind::CheckBox: return cell.GetRealAsBoolean() ? QStringLiteral("true") : QStringLiteral("false");
    case TQvrValueKind::Date: return QString::number(cell.GetRealAsDate(), 'g', 17);
    case TQvrValueKind::Float:
    case TQvrValueKind::Money: return QString::number(cell.GetRealAsFloat(), 'g', 17);
    case TQvrValueKind::Integer: return QString::number(cell.GetRealAsInteger());
    case TQvrValueKind::String: return cell.GetRealAsString();
    default: return {};
    }
}

// Each row fills the set's global data and gives the header it expects. spouseBorn only checks
// whether the spouse's birth date serial is above zero.
struct HeaderCase {
    const char* what;
    const char* taxpayerId;
    bool spouseChosen;  // "malzonek_wybr"
    bool partner;       // "czy_pozostaje_w_zwiazku"
    int person;         // whose form it is
    const char* spouseId;
    const char* spouseSurname;
    bool spouseBorn;
    QString taxpayerCaption;
    QString spouseCaption;
};

// Lets gtest name each instantiated case by `what` in its output.
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.what; }

class Pit2KHeader : public ::testing::TestWithParam<HeaderCase> {};

// Both the spouse and the partner are always filled in, so the two flags alone decide whose data
// reaches the spouse's cells. The PIT-37 is added first because the PIT-2K goes in as its annex.
TEST_P(Pit2KHeader, FromTheSetAtEveryLoad)
{
    const HeaderCase& c = GetParam();
    CalcSet set;
    TKreatorDaneNode& g = *set.store.GetGlobalNode();
    g.SetString(QStringLiteral("pod_PESEL_NIP"), QString::fromUtf8(c.taxpayerId));
    g.SetString(QStringLiteral("pod_Nazwisko"), QStringLiteral("Kowalski"));
    g.SetString(QStringLiteral("pod_Imie1"), QStringLiteral("Jan"));
    g.SetDate(QStringLiteral("pod_dataur"), QDate(1980, 1, 1));
    g.SetBool(QStringLiteral("malzonek_wybr"), c.spouseChosen);
    g.SetString(QStringLiteral("mal_PESEL_NIP"), QStringLiteral("82020212345"));
    g.SetString(QStringLiteral("mal_Nazwisko"), QStringLiteral("Kowalska"));
    g.SetString(QStringLiteral("mal_Imie1"), QStringLiteral("Anna"));
    g.SetDate(QStringLiteral("mal_dataur"), QDate(1982, 2, 2));
    g.SetBool(QStringLiteral("czy_pozostaje_w_zwiazku"), c.partner);
    g.SetString(QStringLiteral("mal_zwiazek_NIPPESEL"), QStringLiteral("9876543210"));
    g.SetString(QStringLiteral("mal_zwiazek_nazwisko"), QStringLiteral("Nowak"));
    g.SetString(QStringLiteral("mal_zwiazek_imie"), QStringLiteral("Ewa"));
    g.SetDate(QStringLiteral("mal_zwiazek_dataur"), QDate(1983, 3, 3));
    set.addPit37();
    TQvrReport& k = set.addAnnex(FormKind::PIT2K, std::uint8_t(c.person));

    // The identifier comes back exactly as stored, so " 1234563218 " keeps its spaces even though
    // the caption treats it as a NIP.
    EXPECT_EQ(text(k, kom_pit2K_NIP_PESEL_podatnik), QString::fromUtf8(c.taxpayerId)) << "written untrimmed";
    EXPECT_EQ(caption(k, kom_pit2K_NIP_PESEL_podatnik), c.taxpayerCaption);
    EXPECT_EQ(text(k, kom_pit2K_nazwisko_podatnik), QStringLiteral("Kowalski"));
    EXPECT_EQ(text(k, kom_pit2K_imie_podatnik), QStringLiteral("Jan"));
    EXPECT_EQ(date(k, kom_pit2K_data_ur_podatnik), DateToSerial(QDate(1980, 1, 1)));
    EXPECT_EQ(text(k, kom_pit2K_NIP_PESEL_malzonek), QString::fromUtf8(c.spouseId));
    EXPECT_EQ(text(k, kom_pit2K_nazwisko_malzonek), QString::fromUtf8(c.spouseSurname));
    EXPECT_EQ(caption(k, kom_pit2K_NIP_PESEL_malzonek), c.spouseCaption);
    // With neither a spouse nor a partner chosen, the spouse's birth date stays at zero.
    EXPECT_EQ(date(k, kom_pit2K_data_ur_malzonek) > 0, c.spouseBorn);

    // The header follows the set at the next load.
    g.SetString(QStringLiteral("pod_Nazwisko"), QStringLiteral("Wiśniewski"));
    // g refers to the node inside set.store, so the new surname is what the reload reads.
    k.LoadData();
    EXPECT_EQ(text(k, kom_pit2K_nazwisko_podatnik), QStringLiteral("Wiśniewski"));
}

INSTANTIATE_TEST_SUITE_P(Cases, Pit2KHeader, ::testing::Values(
    // A PESEL strikes out the NIP words, a NIP the PESEL words.
    HeaderCase { "spouse chosen", "80010112345", true, false, 1, "82020212345", "Kowalska", true, kTaxpayerPesel, kSpousePesel },
    // The partner's data, and the spouse's caption stays the template's.
    HeaderCase { "partner", "1234563218", false, true, 1, "9876543210", "Nowak", true, kTaxpayerNip, kSpouseTemplate },
    HeaderCase { "alone", "1234563218", false, false, 1, "", "", false, kTaxpayerNip, kSpouseTemplate },
    // Spaces around count out: ten characters, a NIP.
    HeaderCase { "NIP with spaces", " 1234563218 ", false, false, 1, "", "", false, kTaxpayerNip, kSpouseTemplate },
    HeaderCase { "no identifier", "", false, false, 1, "", "", false, kTaxpayerNip, kSpouseTemplate },
    // The spouse's form still names the taxpayer first.
    HeaderCase { "spouse's form", "80010112345", true, false, 2, "82020212345", "Kowalska", true, kTaxpayerPesel, kSpousePesel }));

// Every value entered on the PIT-2K, of every editable cell, is there again
// when the set is saved and opened.
TEST(Pit2K, SetSavedAndOpenedKeepsEveryValue)
{
    // The first block builds the set and serialises it. The set is destroyed at the block's end,
    // so the opened set shares nothing with it but the text in `saved`.
    QString saved;
    QMap<QString, QString> entered;
    {
        CalcSet set;
        set.store.GetGlobalNode()->SetString(QStringLiteral("pod_Nazwisko"), QStringLiteral("Kowalski"));
        set.addPit37();
        TQvrReport& k = set.addAnnex(FormKind::PIT2K);
        int n = 0;
        // n counts the editable cells and gives each one a distinct value. For example, the third
        // editable cell gets 3 Jan 2017 as a date, 3000.25 as money, or 2013 as an integer.
        for (TQvrCustomCell* cell : k.CellList()) {
            if (cell->CellType != etEditable)
                continue;
            ++n;
            switch (cell->ValueKind) {
            // One box of the investment kinds: they are alternatives.
            case TQvrValueKind::CheckBox: cell->SetValueAsBoolean(cell->Name() == kom_pit2K_rodz_inwest_zakup); break;
            case TQvrValueKind::Date: cell->SetValueAsDate(DateToSerial(QDate(2017, 1, n))); break;
            case TQvrValueKind::Float:
            case TQvrValueKind::Money: cell->SetValueAsFloat(1000 * n + 0.25); break;
            case TQvrValueKind::Integer: cell->SetValueAsInteger(2010 + n); break;
            case TQvrValueKind::String: cell->SetValueAsString(QStringLiteral("tekst %1").arg(n)); break;
            default: break;
            }
            // The form is calculated after each entry, and the value is recorded only afterwards.
            // The expectation is therefore what survives the form's own calculation, not what was
            // typed.
            k.Calculate(cell);
            entered.insert(cell->Name(), ownValue(*cell));
        }
        // Guards against the loop passing trivially when the template has few or no editable
        // cells.
        ASSERT_GE(entered.size(), 9);
        // The parent return's data is saved into the store before SaveToText serialises the whole
        // set.
        set.pit37().SaveData();
        saved = set.store.SaveToText();
    }

    CalcSet opened;
    ASSERT_TRUE(opened.store.LoadFromText(saved));
    // Marking every form as initialised keeps the one-time initial values from being applied over
    // the loaded data.
    opened.openSet.MarkEveryFormInitialised();
    opened.addPit37();
    TQvrReport& k = opened.addAnnex(FormKind::PIT2K);
    for (auto it = entered.begin(); it != entered.end(); ++it)
        EXPECT_EQ(ownValue(*k.FindCell(it.key())), it.value()) << it.key().toStdString();
    // The single ticked investment box survives the round trip. The surname is read again from the
    // set's global data.
    EXPECT_TRUE(k.FindCell(kom_pit2K_rodz_inwest_zakup)->GetRealAsBoolean());
    EXPECT_EQ(text(k, kom_pit2K_nazwisko_podatnik), QStringLiteral("Kowalski"));
}

} // namespace
