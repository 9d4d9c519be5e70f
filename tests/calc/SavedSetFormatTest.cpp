// Saved sets of every kind of form, written by the program before a stored
// set left out the values that read as empty (saved_sets/*.xml, each with the
// values its forms computed when it was opened then, *.cells): they open and
// compute the same, and stored again they are smaller and still open the same.
#include "CalcSet.h"
#include "DeklaracjeLista_U.h"
#include "KreatorDane_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

#include <vector>

using namespace zen::test;

namespace {

struct AnnexDef {
    TFormKind kind;
    std::uint8_t person = 1;
    int number = 0;
};

struct MainDef {
    TFormKind kind;
    std::uint8_t person = 1;
    std::vector<AnnexDef> annexes;
};

struct SetDef {
    const char* name;
    TFillMethod method;
    TFormKind employerKind;
    std::vector<MainDef> mains;
};

// A main return with one annex of every kind its e-declaration carries.
MainDef withEveryAnnex(TFormKind kind)
{
    MainDef main{ kind, 1, {} };
    for (const TAnnexKindInfo& annex : FormKindInfo(kind).Annexes)
        main.annexes.push_back({ annex.Kind, 1, 0 });
    return main;
}

std::vector<SetDef> savedSets()
{
    using namespace FormKind;
    const TFillMethod active = TFillMethod::ActiveDeclarations;
    std::vector<SetDef> sets = {
        { "pit37", active, None, { { PIT37, 1, {} } } },
        { "pit37_pito", active, None, { { PIT37, 1, { { PITO } } } } },
        { "pit37_pito_pitd", active, None, { { PIT37, 1, { { PITO }, { PITD } } } } },
        { "pit36_10_annexes", active, None,
          { { PIT36, 1, { { PITO, 1, 0 }, { PITO, 1, 1 }, { PITO, 1, 2 }, { PITO, 1, 3 }, { PITO, 1, 4 },
                          { PITB, 1, 0 }, { PITB, 1, 1 }, { PITZG }, { PITM }, { PITD } } } } },
        { "pit37_wizard_spouse", TFillMethod::Wizard, None,
          { { PIT37, 1, { { PITO, 1, 0 }, { PITO, 2, 0 }, { PITD, 2, 0 } } } } },
    };
    for (TFormKind kind : { PIT36, PIT36L, PIT37, PIT38, PIT39, PIT28 }) {
        sets.push_back({ nullptr, active, None, { withEveryAnnex(kind) } });
    }
    for (TFormKind kind : { PIT11, PIT40, PIT4R, PIT8AR, IFT1, IFT1R })
        sets.push_back({ nullptr, TFillMethod::Employer, kind, { withEveryAnnex(kind) } });
    for (TFormKind kind : { SSER, NIP1, NIP3, CFR1, NIPB, NIPC, NIP2, NIP2A, NIPD, NIP7, ZAP3, PITUZ, PITWZ, PITWZO, PITOP })
        sets.push_back({ nullptr, active, None, { { kind, 1, {} } } });
    return sets;
}

QString setName(const SetDef& def)
{
    if (def.name)
        return QString::fromLatin1(def.name);
    QString name = FormTemplateCodes[def.mains.front().kind].toLower();
    if (!def.mains.front().annexes.empty())
        name += QStringLiteral("_every_annex");
    return name;
}

QString fixturePath(const QString& name, const char* suffix)
{
    return sourceDir() + QStringLiteral("/tests/calc/saved_sets/") + name + QLatin1String(suffix);
}

void prepare(CalcSet& set)
{
    // The user picks the organisation: the KRS cell is editable and stored.
    set.options.oppRodzajKRS = QStringLiteral("wiele");
}

// Adds the set's forms as the program does when it opens a saved set (no form
// gets its initial values again) and loads them.
void addForms(CalcSet& set, const SetDef& def)
{
    set.store.EmployerFormKind = def.employerKind;
    for (const MainDef& main : def.mains) {
        const int index = set.store.Forms().AddForm(main.kind, main.person, nullptr);
        ASSERT_GE(index, 0) << FormDisplayNames[main.kind].toStdString();
        TQvrReport& form = *set.store.Forms().GetForm(index);
        form.LoadData();
        for (const AnnexDef& annex : main.annexes)
            ASSERT_GE(set.store.Forms().AddAnnex(index, annex.kind, annex.person, nullptr, annex.number), 0)
                << FormDisplayNames[annex.kind].toStdString();
        form.LoadData();
    }
}

bool open(CalcSet& set, const SetDef& def, const QString& text)
{
    prepare(set);
    if (!set.store.LoadFromText(text))
        return false;
    set.openSet.MarkEveryFormInitialised();
    addForms(set, def);
    return !::testing::Test::HasFatalFailure();
}

QString escaped(QString text)
{
    return text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('\t'), QStringLiteral("\\t"))
        .replace(QLatin1Char('\r'), QStringLiteral("\\r"))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

QString cellText(const TQvrCustomCell& cell)
{
    QString real;
    QString shown;
    switch (cell.ValueKind) {
    case TQvrValueKind::CheckBox:
        real = cell.GetRealAsBoolean() ? QStringLiteral("1") : QStringLiteral("0");
        shown = cell.GetValueAsBoolean() ? QStringLiteral("1") : QStringLiteral("0");
        break;
    case TQvrValueKind::Date:
        real = FloatToDataText(cell.GetRealAsDate());
        shown = FloatToDataText(cell.GetValueAsDate());
        break;
    case TQvrValueKind::Float:
    case TQvrValueKind::Money:
        real = FloatToDataText(cell.GetRealAsFloat());
        shown = FloatToDataText(cell.GetValueAsFloat());
        break;
    case TQvrValueKind::Integer:
        real = QString::number(cell.GetRealAsInteger());
        shown = QString::number(cell.GetValueAsInteger());
        break;
    case TQvrValueKind::String:
        real = escaped(cell.GetRealAsString());
        shown = escaped(cell.GetValueAsString());
        break;
    default: break;
    }
    return real + QLatin1Char('\t') + shown + QLatin1Char('\t') + escaped(cell.CellValueExt.join(QLatin1Char('\n')));
}

// Every cell with a value, of every form of the set: "<form>\t<cell>\t<value>\t<shown value>\t<extra lines>".
QStringList snapshot(const CalcSet& set)
{
    QStringList lines;
    auto collect = [&lines](const TQvrReport& report, const QString& form) {
        for (TQvrCustomCell* cell : report.CellList())
            if (cell->ValueKind != TQvrValueKind::Footer)
                lines << form + QLatin1Char('\t') + cell->Name() + QLatin1Char('\t') + cellText(*cell);
    };
    for (int f = 0; f < set.store.Forms().Count(); ++f) {
        const TQvrReport& form = *set.store.Forms().GetForm(f);
        collect(form, QString::number(f));
        for (int a = 0; a < form.Annexes()->Count(); ++a)
            collect(*form.Annexes()->GetItem(a), QStringLiteral("%1/%2").arg(f).arg(a));
    }
    return lines;
}

QString readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void saveForms(CalcSet& set)
{
    for (int f = 0; f < set.store.Forms().Count(); ++f)
        set.store.Forms().GetForm(f)->SaveData();
}

// The saved sets as they were written: each opens and computes as it did;
// stored again (its forms saved into it, as a save does), it is smaller and
// opens the same, and a second round stores the very same text.
TEST(SavedSetFormat, EarlierSetsOpenAndComputeTheSame)
{
    for (const SetDef& def : savedSets()) {
        const QString name = setName(def);
        SCOPED_TRACE(name.toStdString());
        const QString earlier = readFile(fixturePath(name, ".xml"));
        const QStringList expected = readFile(fixturePath(name, ".cells")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_FALSE(earlier.isEmpty());
        ASSERT_FALSE(expected.isEmpty());

        CalcSet opened;
        ASSERT_TRUE(open(opened, def, earlier));
        EXPECT_EQ(snapshot(opened), expected);
        saveForms(opened);
        const QString stored = opened.store.SaveToStoredText();
        EXPECT_LE(stored.toUtf8().size(), earlier.toUtf8().size());

        CalcSet reopened;
        ASSERT_TRUE(open(reopened, def, stored));
        EXPECT_EQ(snapshot(reopened), expected);
        saveForms(reopened);
        EXPECT_EQ(reopened.store.SaveToStoredText(), stored);
    }
}

} // namespace
