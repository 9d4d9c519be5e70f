// The payer's forms and the PIT-WZ and PIT-OP statements saved in a set in the
// database and opened again: every cell of the form (and of its annexes)
// comes back with the value it had.
#include "CalcSet.h"
#include "QvrCustomCell.h"
#include "TestSupport.h"
#include "dmBazaDanych_U.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zen::test;

namespace {

// One parameter of the suite: the form kind, the fill method the set starts with, and how many
// annexes go under the form.
struct SavedForm {
    TFormKind kind;
    TFillMethod method;
    int annexes; // PIT-WZ/O copies under a PIT-WZ
};

// GoogleTest prints a parameter with this in failure messages, so a failing case names its form by
// its display name and not by raw bytes.
void PrintTo(const SavedForm& f, std::ostream* os) { *os << FormDisplayNames[f.kind].toStdString(); }

// Every cell of a form and its annexes by name, as text of its own value.
QMap<QString, QString> snapshot(TQvrReport& form)
{
    // Top-level cells are keyed by their bare name and annex cells by the annex index and a colon,
    // e.g. "1:" plus the name for the second annex. Equal cell names in two annexes therefore
    // never overwrite each other.
    QMap<QString, QString> values;
    auto collect = [&](TQvrReport& r, const QString& prefix) {
        for (TQvrCustomCell* cell : r.CellList()) {
            QString v;
            switch (cell->ValueKind) {
            case TQvrValueKind::CheckBox: v = cell->GetValueAsBoolean() ? QStringLiteral("1") : QStringLiteral("0"); break;
            // Seventeen significant digits are enough to write a double back exactly, so any
            // change in a stored date or amount shows as a different string.
            case TQvrValueKind::Date: v = QString::number(cell->GetValueAsDate(), 'g', 17); break;
            case TQvrValueKind::Float:
            case TQvrValueKind::Money: v = QString::number(cell->GetValueAsFloat(), 'g', 17); break;
            case TQvrValueKind::Integer: v = QString::number(cell->GetValueAsInteger()); break;
            case TQvrValueKind::String: v = cell->GetValueAsString(); break;
            // Cells of any other value kind are left out of the map; `continue` here skips to the
            // next cell of the loop.
            default: continue;
            }
            values[prefix + cell->Name()] = v;
        }
    };
    collect(form, QString());
    // Annexes are collected by their position, so the opened form must list them in the same order
    // for the keys to match.
    for (int i = 0; i < form.Annexes()->Count(); ++i)
        collect(*form.Annexes()->GetItem(i), QString::number(i) + QLatin1Char(':'));
    return values;
}

// A value of its own in every editable cell, as the user would type it.
void typeEverything(TQvrReport& r, int seed)
{
    // The counter rises before each editable cell, so the first one gets seed + 1. Annexes are
    // typed with seeds 1000 and 2000, which keeps their values apart from the form's and from each
    // other's.
    int i = seed;
    for (TQvrCustomCell* cell : r.CellList()) {
        // Only cells the user can edit are typed; computed cells are left to Calculate.
        if (cell->CellType != etEditable)
            continue;
        ++i;
        switch (cell->ValueKind) {
        // Boxes are ticked except where the counter divides by 3, e.g. i = 3 gives an unticked box
        // and i = 4 a ticked one.
        case TQvrValueKind::CheckBox: TypeTick(r, cell->Name(), i % 3 != 0); break;
        // The date is 1 January 2017 plus i mod 365 days; for i = 1001 that is 271 days later.
        case TQvrValueKind::Date: TypeDate(r, cell->Name(), QDate(2017, 1, 1).addDays(i % 365)); break;
        case TQvrValueKind::Float:
        // Amounts are 100 + 1.25·i, e.g. i = 2 gives 102.5, which has a fractional part that a
        // lossy save would change.
        case TQvrValueKind::Money: TypeAmount(r, cell->Name(), 100 + i * 1.25); break;
        case TQvrValueKind::Integer: TypeAmount(r, cell->Name(), i); break;
        // Text cells get a ten-digit number, e.g. i = 5 gives "1000000005".
        case TQvrValueKind::String: TypeText(r, cell->Name(), QStringLiteral("%1").arg(1000000000 + i)); break;
        default: break;
        }
    }
}

class EmployerSetSaving : public ::testing::TestWithParam<SavedForm> {
protected:
    // Each test gets a fresh database in its own temporary directory, so no set from another
    // parameter is found by name.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        db = std::make_unique<TdmBazaDanych>(dir.path());
        // Any dictionary the database asks for is answered with an empty root element.
        db->SetDictionarySource([](const QString&) { return QByteArray("<Root/>"); });
        ASSERT_TRUE(db->Open().ok);
        QSqlQuery q(db->Database());
        // One address and one taxpayer whose row refers to address 1; the set's pod_DBID of 1
        // points at this taxpayer.
        ASSERT_TRUE(q.exec("INSERT INTO ADRES (MIEJSCOWOSC) VALUES ('Kraków')"));
        ASSERT_TRUE(q.exec("INSERT INTO PODATNIK (NAZWISKO, ID_ADRES) VALUES ('Kowalski', 1)"));
        services = std::make_unique<TestServices>(db.get());
        // The hook that asks the user for the set's name and note always answers with this name
        // and accepts. The test later finds the saved set by the same name.
        services->services.DataUiHooks.EditSetNameAndNote = [](QString& name, QString&) {
            name = QStringLiteral("Formularze 2017");
            return true;
        };
        // The organisation is the user's choice, so the KRS cells are stored.
        services->options.oppRodzajKRS = QStringLiteral("wiele");
    }
    // The services were given the database, so they are destroyed before it is closed.
    void TearDown() override
    {
        services.reset();
        db->Close();
    }

    // Adds the form (and its annexes) to the set and loads it.
    static TQvrReport& addForm(CalcSet& set, const SavedForm& f)
    {
        // The second argument is the person, here 1, the taxpayer.
        const int index = set.store.Forms().AddForm(f.kind, 1, nullptr);
        // EXPECT and not ASSERT, because an ASSERT cannot return from a function that returns a
        // reference.
        EXPECT_GE(index, 0);
        TQvrReport& form = *set.store.Forms().GetForm(index);
        // The form is loaded before its annexes are added.
        form.LoadData();
        for (int n = 0; n < f.annexes; ++n)
            EXPECT_GE(set.store.Forms().AddAnnex(index, FormKind::PITWZO, 1, nullptr, n), 0);
        return form;
    }

    QTemporaryDir dir;
    std::unique_ptr<TdmBazaDanych> db;
    std::unique_ptr<TestServices> services;
};

TEST_P(EmployerSetSaving, OpenedSetKeepsEveryValue)
{
    const SavedForm& f = GetParam();
    QMap<QString, QString> before;
    {
        // The set lives only in this block, so it is destroyed before the saved one is opened, and
        // nothing reaches the second set except through the database.
        CalcSet set(*services, SetStart{ f.method });
        set.store.EmployerFormKind = f.kind;
        // Identity of the payer (prac_), the taxpayer (pod_) and the spouse's surname, written
        // into the set's global node before the form is added.
        TKreatorDaneNode& g = *set.store.GetGlobalNode();
        g.SetInt(QStringLiteral("pod_DBID"), 1);
        g.SetInt(QStringLiteral("prac_DBID"), 1);
        g.SetString(QStringLiteral("prac_PESEL_NIP"), QStringLiteral("5261040828"));
        g.SetString(QStringLiteral("prac_nazwa"), QStringLiteral("ZAKŁAD"));
        g.SetString(QStringLiteral("prac_kraj"), QStringLiteral("POLSKA"));
        g.SetString(QStringLiteral("prac_cel_zlozenia"), QStringLiteral("korekta"));
        g.SetString(QStringLiteral("pod_PESEL_NIP"), QStringLiteral("80010112345"));
        g.SetString(QStringLiteral("pod_Nazwisko"), QStringLiteral("Kowalski"));
        g.SetDate(QStringLiteral("pod_dataur"), QDate(1980, 1, 1));
        g.SetString(QStringLiteral("mal_Nazwisko"), QStringLiteral("Kowalska"));
        TQvrReport& form = addForm(set, f);
        typeEverything(form, 0);
        for (int i = 0; i < form.Annexes()->Count(); ++i)
            typeEverything(*form.Annexes()->GetItem(i), 1000 * (i + 1));
        // Calculate runs before the snapshot, so computed cells are compared too.
        form.Calculate();
        before = snapshot(form);
        // The form's values go into the set first, then the set goes into the database; the order
        // matters, since saving the set alone would not include the typed values.
        form.SaveData();
        ASSERT_TRUE(set.store.SaveToDatabase());
    }
    // Guards against passing with nothing compared.
    ASSERT_FALSE(before.isEmpty());

    // Opened as the program opens a saved set: no form gets its one-time
    // values again.
    CalcSet opened(*services, SetStart{ f.method });
    services->openSet.MarkEveryFormInitialised();
    // The set is found by the name the hook gave when it was saved.
    ASSERT_TRUE(opened.store.LoadFromDatabase(db->FindDeclarationSet(QStringLiteral("Formularze 2017"))));
    // The form and its annexes are added to the opened set in the same way, then computed again,
    // so the comparison covers both the stored and the recomputed cells.
    TQvrReport& form = addForm(opened, f);
    form.Calculate();
    const QMap<QString, QString> after = snapshot(form);
    // Comparing keys first makes a missing or extra cell fail once. After that, each value is
    // checked with its key in the message.
    ASSERT_EQ(before.keys(), after.keys());
    for (auto it = before.begin(); it != before.end(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
}

// Each case is named by its form's template code.
INSTANTIATE_TEST_SUITE_P(
    Forms, EmployerSetSaving,
    ::testing::Values(SavedForm{ FormKind::PIT11, TFillMethod::Employer, 0 },
                      SavedForm{ FormKind::PIT40, TFillMethod::Employer, 0 },
                      SavedForm{ FormKind::PIT4R, TFillMethod::Employer, 0 },
                      SavedForm{ FormKind::PIT8AR, TFillMethod::Employer, 0 },
                      SavedForm{ FormKind::IFT1, TFillMethod::Employer, 0 },
                      SavedForm{ FormKind::IFT1R, TFillMethod::Employer, 0 },
                      SavedForm{ FormKind::PITOP, TFillMethod::ActiveDeclarations, 0 },
                      SavedForm{ FormKind::PITWZ, TFillMethod::ActiveDeclarations, 2 }),
    [](const auto& info) { return FormTemplateCodes[info.param.kind].toStdString(); });

} // namespace
