// The form templates the program carries: each one loads as a form report,
// holds exactly the cells its description states (with the class, type,
// decimals, position number, minimum and input mask of the generated cell
// facts), keeps its boxes on the page, and is drawn page by page into the
// build folder for inspection.
#include "CellFacts.h"
#include "Cells_PITO.h"
#include "FormKinds_U.h"
#include "QvrReport.h"
#include "QvrZUSCell.h"
#include "TemplateResources.h"
#include "TestSupport.h"
#include "XmlDom.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The cell classes the template may write for each value kind: the ordinary
// cell, or (all but the check box) the character-box cell of the boxes that
// take one character each on the official form.
QStringList cellClassNames(cells::TValueKind kind)
{
    switch (kind) {
    case cells::TValueKind::CheckBox: return { QStringLiteral("TQvrCheckBox") };
    case cells::TValueKind::Date: return { QStringLiteral("TQvrCellDate"), QStringLiteral("TQvrZUSCellDate") };
    case cells::TValueKind::Float: return { QStringLiteral("TQvrCellFloat"), QStringLiteral("TQvrZUSCellFloat") };
    case cells::TValueKind::Integer: return { QStringLiteral("TQvrCellInteger"), QStringLiteral("TQvrZUSCellInteger") };
    case cells::TValueKind::Money: return { QStringLiteral("TQvrCellMoney"), QStringLiteral("TQvrZUSCellMoney") };
    case cells::TValueKind::String: return { QStringLiteral("TQvrCellString"), QStringLiteral("TQvrZUSCellString") };
    case cells::TValueKind::Footer: break;
    }
    return {};
}

// The input mask of the form editor of a text cell of either class.
QString editMaskOf(const TQvrCustomCell* cell)
{
    if (auto* text = dynamic_cast<const TQvrCellString*>(cell))
        return text->EditMask;
    if (auto* boxes = dynamic_cast<const TQvrZUSCellString*>(cell))
        return boxes->EditMask;
    return QStringLiteral("<not a text cell>");
}

std::unique_ptr<TQvrReport> loadTemplate(const QString& code)
{
    auto report = std::make_unique<TQvrReport>();
    report->SetScript(zen::templates::templateXml(code));
    return report;
}

bool isAmount(const TQvrCustomCell* cell)
{
    return cell->ValueKind == TQvrValueKind::Float || cell->ValueKind == TQvrValueKind::Money;
}

// A value of the cell's kind, long enough to show how the box holds it.
void fillSample(TQvrCustomCell* cell)
{
    switch (cell->ValueKind) {
    case TQvrValueKind::CheckBox: cell->SetValueAsBoolean(true); break;
    case TQvrValueKind::Date: cell->SetValueAsDate(43100); break; // 31-12-2017
    case TQvrValueKind::Float:
    case TQvrValueKind::Money: cell->SetValueAsFloat(123456.78); break;
    case TQvrValueKind::Integer: cell->SetValueAsInteger(2017); break;
    case TQvrValueKind::String: cell->SetValueAsString(QStringLiteral("KOWALSKA")); break;
    case TQvrValueKind::Footer: break;
    }
}

// Renders every prepared page of the report into PNG files, drawn for
// `purpose` (an output in full, with the greys); gives their paths.
QStringList renderPages(TQvrReport& report, const QString& prefix, TfrxDrawPurpose purpose)
{
    QStringList files;
    TfrxReport* engine = report.EngineReport();
    engine->PrepareReport();
    const double scale = 1.5;
    TfrxDrawArgs args{ scale, scale };
    args.Purpose = purpose;
    args.PrintMode = TfrxPrintMode::Full;
    for (int i = 0; i < engine->PreviewPages().Count(); ++i) {
        const QSizeF size = engine->PreviewPages().PageSize(i) * scale;
        QImage image(size.toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        engine->PreviewPages().DrawPage(i, painter, args);
        painter.end();
        const QString path = zen::test::artefactDir(QStringLiteral("templates")) + u'/' + prefix
            + QStringLiteral("_%1.png").arg(i + 1);
        if (image.save(path))
            files << path;
    }
    return files;
}

bool overlaps(const TfrxComponent* a, const TfrxComponent* b)
{
    const double eps = 0.01;
    return a->Left + a->Width > b->Left + eps && b->Left + b->Width > a->Left + eps
        && a->Top + a->Height > b->Top + eps && b->Top + b->Height > a->Top + eps;
}

bool contains(const TfrxComponent* outer, const TfrxComponent* inner)
{
    const double eps = 0.01;
    return inner->Left >= outer->Left - eps && inner->Top >= outer->Top - eps
        && inner->Left + inner->Width <= outer->Left + outer->Width + eps
        && inner->Top + inner->Height <= outer->Top + outer->Height + eps;
}

// Every template the build registers is tested; each has its generated cell facts.
std::vector<std::string> registeredCodes()
{
    std::vector<std::string> codes;
    for (const QString& code : zen::templates::templateCodes())
        codes.push_back(code.toStdString());
    return codes;
}

class FormTemplate : public ::testing::TestWithParam<std::string> {
protected:
    QString code() const { return QString::fromStdString(GetParam()); }
};

} // namespace

TEST(TemplateResources, CarriesEveryRegisteredTemplate)
{
    const QStringList codes = zen::templates::templateCodes();
    for (const char* code : {"PIT37", "PITO", "PITD", "PIT2K", "NIP1", "NIP2", "NIP2A", "NIP3", "NIP7", "NIPB", "NIPC",
                             "NIPD", "ZAP3", "CFR1", "ORDZU", "PITTP", "SPRMT", "PITUZ"})
        EXPECT_TRUE(codes.contains(QLatin1String(code))) << code;
    for (const QString& code : codes) {
        EXPECT_EQ(zen::templates::resourcePath(code), ":/QVR_" + code);
        EXPECT_TRUE(zen::templates::templateXml(code).startsWith("<?xml")) << code.toStdString();
    }
    EXPECT_TRUE(zen::templates::templateXml(QStringLiteral("PIT99")).isEmpty());
    EXPECT_TRUE(zen::templates::templateXml(QString()).isEmpty());
}

TEST_P(FormTemplate, LoadsAsAFormReportWhoseFootersNameTheForm)
{
    std::unique_ptr<TQvrReport> report;
    ASSERT_NO_THROW(report = loadTemplate(code()));
    const int kind = int(std::find(FormTemplateCodes.begin(), FormTemplateCodes.end(), code()) - FormTemplateCodes.begin());
    ASSERT_LT(kind, FormKindCount);

    // Every page ends with the official footer: the form's name, its variant
    // (for a main return the one of the form table) and "page of pages".
    const QList<TfrxReportPage*> pages = report->EngineReport()->ReportPages();
    ASSERT_FALSE(pages.isEmpty());
    int page = 0;
    for (TfrxReportPage* p : pages) {
        ++page;
        QList<TQvrFooterCell*> footers;
        for (TfrxComponent* c : p->AllObjects())
            if (auto* f = dynamic_cast<TQvrFooterCell*>(c))
                footers << f;
        ASSERT_EQ(footers.size(), 1) << "page " << page;
        EXPECT_EQ(footers[0]->ReportName, FormDisplayNames[kind]);
        if (FormVariantNumbers[kind] > 0)
            EXPECT_EQ(footers[0]->ReportVersion, FormVariantNumbers[kind]);
        EXPECT_GT(footers[0]->ReportVersion, 0);
        EXPECT_EQ(footers[0]->ReportPage, page);
        EXPECT_EQ(footers[0]->ReportPagesCount, pages.size());
    }
    // The print window labels the first page and every page's margin.
    EXPECT_NE(report->FindMemo(QStringLiteral("lblNazwaDeklaracji")), nullptr);
    int versionLabels = 0;
    for (TfrxComponent* c : report->EngineReport()->AllObjects())
        versionLabels += c->Name().contains(QLatin1String("lblWersjaProgramu")) ? 1 : 0;
    EXPECT_EQ(versionLabels, pages.size());
}

TEST(CellFacts, AreFoundByTemplateCodeAndCellName)
{
    // The generated names and facts are constants: usable where the compiler needs a value.
    static_assert(cells::PITO::CellFacts().size() > 100);
    static_assert(cells::PITO::CellFacts()[0].kind == cells::TValueKind::String && cells::PITO::CellFacts()[0].number == 1);
    static_assert(cells::PITO::kom_pitO_rok.view().size() == 12);

    const cells::TCellFact* fact = cells::FindCellFact(QStringLiteral("PITO"), cells::PITO::kom_pitO_pesel_dziecko2);
    ASSERT_NE(fact, nullptr);
    EXPECT_EQ(fact->name.view(), u"kom_pitO_pesel_dziecko2");
    EXPECT_EQ(fact->kind, cells::TValueKind::String);
    EXPECT_EQ(fact->type, cells::TCellType::Editable);
    EXPECT_EQ(fact->number, 1);
    EXPECT_EQ(fact->decimals, -1);
    EXPECT_EQ(fact->mask, u"00000000000");
    // As in the report, the case of ASCII letters does not matter.
    EXPECT_EQ(cells::FindCellFact(QStringLiteral("PITO"), QStringLiteral("KOM_PITO_PESEL_DZIECKO2")), fact);

    // A check box's number is the number of its choice; its group is kept.
    const cells::TCellFact* box = cells::FindCellFact(QStringLiteral("PITO"), QStringLiteral("cb_mc_III_malzonek_dziecko4"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->kind, cells::TValueKind::CheckBox);
    EXPECT_EQ(box->number, 0);
    EXPECT_EQ(box->radioGroup, 43);

    EXPECT_EQ(cells::FindCellFact(QStringLiteral("PITO"), QStringLiteral("kom_pit37_rok")), nullptr);
    EXPECT_EQ(cells::FindCellFact(QStringLiteral("PIT99"), QStringLiteral("kom_pitO_rok")), nullptr);
    EXPECT_TRUE(cells::CellFacts(QStringLiteral("PIT99")).empty());
    EXPECT_TRUE(cells::CellFacts(QString()).empty());

    // A name becomes a QString that shares the constant's characters.
    const QString name = cells::PITO::kom_pitO_rok;
    EXPECT_EQ(name, QStringLiteral("kom_pitO_rok"));
    EXPECT_EQ(name.constData(), reinterpret_cast<const QChar*>(cells::PITO::kom_pitO_rok.view().data()));
}

TEST_P(FormTemplate, HoldsEveryCellAsItsFactsSay)
{
    const std::span<const cells::TCellFact> facts = cells::CellFacts(code());
    ASSERT_FALSE(facts.empty()) << "no cell facts for " << code().toStdString();
    const auto report = loadTemplate(code());

    // The same cells in the same order: the facts describe the whole template.
    QList<TQvrCustomCell*> templateCells;
    for (TQvrCustomCell* cell : report->CellList())
        if (cell->ValueKind != TQvrValueKind::Footer) // the page footers are not cells of the description
            templateCells << cell;
    ASSERT_EQ(templateCells.size(), qsizetype(facts.size()));

    for (qsizetype i = 0; i < templateCells.size(); ++i) {
        const cells::TCellFact& fact = facts[i];
        SCOPED_TRACE(fact.name.toString().toStdString());
        TQvrCustomCell* cell = templateCells[i];
        // The data tree stores cells under their exact names.
        EXPECT_EQ(cell->Name(), fact.name.toString());
        EXPECT_EQ(report->FindCell(fact.name), cell);
        EXPECT_EQ(cell->ValueKind, fact.kind);
        EXPECT_TRUE(cellClassNames(fact.kind).contains(cell->ClassName())) << cell->ClassName().toStdString();
        EXPECT_EQ(cell->CellType, int(fact.type));
        EXPECT_EQ(cell->CellNumber, fact.number);

        if (isAmount(cell)) {
            auto* value = dynamic_cast<TQvrCell*>(cell);
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->ValueDecimals(), fact.decimals) << value->ValueFormat().toStdString();
            // Amounts stand at the right edge of their boxes, as in the zł, gr columns.
            EXPECT_EQ(value->ValueHAlign, haRight);
        } else {
            EXPECT_EQ(fact.decimals, -1);
        }

        if (auto* limited = dynamic_cast<TQvrLimitedCell<double>*>(cell)) {
            EXPECT_EQ(limited->CellMinValueCheck, fact.minZero);
            EXPECT_EQ(limited->CellMinValue, 0.0);
            EXPECT_FALSE(limited->CellMaxValueCheck);
        } else if (auto* whole = dynamic_cast<TQvrLimitedCell<int>*>(cell)) {
            EXPECT_EQ(whole->CellMinValueCheck, fact.minZero);
            EXPECT_EQ(whole->CellMinValue, 0);
            EXPECT_FALSE(whole->CellMaxValueCheck);
        } else {
            EXPECT_FALSE(fact.minZero);
        }

        if (cell->ValueKind == TQvrValueKind::String)
            EXPECT_EQ(editMaskOf(cell), fact.mask.toString());
        else
            EXPECT_TRUE(fact.mask.isEmpty());

        if (auto* box = dynamic_cast<TQvrCheckBox*>(cell))
            EXPECT_EQ(box->RadioGroup, fact.radioGroup);
        else
            EXPECT_EQ(fact.radioGroup, 0);
    }
}

// The form editor's input masks come with the template and stay with a saved form.
TEST(FormTemplateMasks, ReachTheCellsWhenTheTemplateLoads)
{
    const auto report = loadTemplate(QStringLiteral("PITO"));
    auto editMask = [](const TQvrReport& r, const QString& name) { return editMaskOf(r.FindCell(name)); };
    for (const cells::TCellName name : { cells::PITO::kom_pitO_pesel_dziecko1, cells::PITO::kom_pitO_pesel_dziecko2,
                                         cells::PITO::kom_pitO_pesel_dziecko3, cells::PITO::kom_pitO_pesel_dziecko4,
                                         cells::PITO::kom_pitO_pesel_dziecko5 })
        EXPECT_EQ(editMask(*report, name), QStringLiteral("00000000000")) << name.toString().toStdString();
    EXPECT_EQ(editMask(*report, cells::PITO::kom_pitO_pesel_dziecko6), QString());
    EXPECT_EQ(editMask(*report, cells::PITO::kom_pitO_imie_dziecko1), QString());

    TQvrReport copy;
    copy.SetScript(report->SaveScript());
    EXPECT_EQ(editMask(copy, cells::PITO::kom_pitO_pesel_dziecko5), QStringLiteral("00000000000"));
    EXPECT_EQ(editMask(copy, cells::PITO::kom_pitO_pesel_dziecko6), QString());
}

// Where the official form has one box per character (identifiers, dates,
// postal codes) the template has a character-box cell with as many boxes, and
// the value's separators stand between the groups of boxes.
TEST_P(FormTemplate, IdentifiersDatesAndPostalCodesStandInCharacterBoxes)
{
    const auto report = loadTemplate(code());
    struct Rule { const char* part; const char* boxes; };
    const Rule rules[] = {
        { "NIP_PESEL_", "___________" },
        { "_NIP_podatnik", "__________" },
        { "pesel_dziecko", "___________" },
        { "data_ur", "__-__-____" },
        { "kod_poczt", "__-___" },
        // The identifiers of the registration forms, their annexes and the
        // certificate of residence: a NIP, or a NIP or PESEL.
        { "NIP_PODATNIK", "__________" },
        { "nipB_NIP_podatnik", "__________" },
        { "nipC_nip_podatnik", "__________" },
        { "NIP2A_nip_jednostki_mac", "__________" },
        { "NIPD_nip_spolki_grupy", "__________" },
        { "cfr1_nip", "___________" },
        { "PITUZ_nipopesel", "___________" },
    };
    int found = 0;
    for (const cells::TCellFact& fact : cells::CellFacts(code())) {
        const QString name = fact.name;
        for (const Rule& rule : rules) {
            if (!name.contains(QLatin1String(rule.part)))
                continue;
            ++found;
            SCOPED_TRACE(name.toStdString());
            auto* boxes = dynamic_cast<TQvrZUSCustomCell*>(report->FindCell(name));
            ASSERT_NE(boxes, nullptr) << "not a character-box cell";
            EXPECT_EQ(boxes->ValueMask, QLatin1String(rule.boxes));
            // The caption and position number stay above the boxes.
            EXPECT_EQ(boxes->CellNumber, fact.number);
            EXPECT_FALSE(boxes->CellText.isEmpty());
        }
    }
    EXPECT_GT(found, 0) << "every form carries identifiers";
}

TEST_P(FormTemplate, NamesAreUniqueAndTabOrderFollowsTheForm)
{
    const auto report = loadTemplate(code());
    QHash<QString, int> names;
    for (TfrxComponent* c : report->EngineReport()->AllObjects())
        if (!c->Name().isEmpty())
            EXPECT_EQ(names[frxAsciiLower(c->Name())]++, 0) << "duplicate name " << c->Name().toStdString();

    QSet<int> tabOrders;
    for (TQvrCustomCell* cell : report->CellList()) {
        if (cell->ValueKind == TQvrValueKind::Footer)
            continue;
        EXPECT_FALSE(tabOrders.contains(cell->TabOrder)) << "tab order shared by " << cell->Name().toStdString();
        tabOrders.insert(cell->TabOrder);
    }

    // The tab order follows the form: the order of the description's cells.
    int last = -1;
    QString lastName;
    for (const cells::TCellFact& fact : cells::CellFacts(code())) {
        const int tab = report->FindCell(fact.name)->TabOrder;
        EXPECT_GT(tab, last) << fact.name.toString().toStdString() << " comes before " << lastName.toStdString();
        last = tab;
        lastName = fact.name;
    }
}

// Forms are made from their templates through the kept parse of each and the
// readers of each class's properties: what each object holds is what the
// setters of its own property list make of the template's attributes (read
// last to first, the later of two properties of a name winning), and the form
// is written back as the template's text read in full gives it, the first
// time and when made again.
TEST_P(FormTemplate, MadeAgainFromTheKeptParseHoldsWhatEachPropertysSetterReads)
{
    const QByteArray xml = zen::templates::templateXml(code());
    TQvrReport whole;
    whole.SetScript(xml);
    const QString expected = whole.SaveScript();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TQvrReport made;
        made.SetTemplateScript(QString::fromUtf8(xml));
        EXPECT_EQ(made.SaveScript(), expected);

        const zen::xml::XmlDocument doc = zen::xml::XmlDocument::parse(xml, nullptr, false);
        QList<zen::xml::XmlElement> elements;
        auto collect = [&elements](auto&& self, const zen::xml::XmlElement& e) -> void {
            elements << e;
            for (zen::xml::XmlElement c = e.firstChild(); c; c = c.nextSibling())
                self(self, c);
        };
        collect(collect, doc.root());
        QList<TfrxComponent*> objects{ made.EngineReport() };
        objects += made.EngineReport()->AllObjects();
        ASSERT_EQ(objects.size(), elements.size());
        // The report itself starts from a form report's preview options.
        TQvrReport blank;
        for (qsizetype i = 0; i < objects.size(); ++i) {
            std::unique_ptr<TfrxComponent> owned(i == 0 ? nullptr : frxCreateComponent(elements[i].name()));
            TfrxComponent* reference = i == 0 ? blank.EngineReport() : owned.get();
            TfrxPropertyList set = reference->Properties();
            for (const auto& [name, value] : elements[i].attributes())
                for (qsizetype k = set.Items.size() - 1; k >= 0; --k)
                    if (set.Items[k].Name == name) {
                        set.Items[k].Set(value);
                        break;
                    }
            const TfrxPropertyList got = objects[i]->Properties();
            ASSERT_EQ(got.Items.size(), set.Items.size());
            for (qsizetype k = 0; k < got.Items.size(); ++k)
                EXPECT_EQ(got.Items[k].Get(), set.Items[k].Get())
                    << objects[i]->Name().toStdString() << "/" << got.Items[k].Name.toStdString();
        }
    }
}

// A filled form is kept as its report text beside the e-declaration and read
// back later: every value and every cell property must come back unchanged.
TEST_P(FormTemplate, FilledFormSurvivesBeingSavedAndReadBack)
{
    const auto report = loadTemplate(code());
    for (TQvrCustomCell* cell : report->CellList())
        fillSample(cell);
    const QString saved = report->SaveScript();

    TQvrReport copy;
    ASSERT_NO_THROW(copy.SetScript(saved));
    const QList<TQvrCustomCell*> before = report->CellList();
    const QList<TQvrCustomCell*> after = copy.CellList();
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i]->Name().toStdString());
        EXPECT_EQ(after[i]->Name(), before[i]->Name());
        if (before[i]->ValueKind != TQvrValueKind::Footer) // the footer holds no value
            EXPECT_EQ(after[i]->GetValueAsString(), before[i]->GetValueAsString());
        const auto& props = after[i]->WriteAttributes();
        EXPECT_EQ(props, before[i]->WriteAttributes());
    }
    EXPECT_EQ(copy.SaveScript(), saved);
}

TEST_P(FormTemplate, BoxesStayInsideTheirPageAndDoNotCoverEachOther)
{
    const auto report = loadTemplate(code());
    for (TfrxReportPage* page : report->EngineReport()->ReportPages()) {
        SCOPED_TRACE(page->Name().toStdString());
        const double width = (page->PaperWidth - page->LeftMargin - page->RightMargin) * fr1mm;
        const double height = (page->PaperHeight - page->TopMargin - page->BottomMargin) * fr1mm;
        double bandsHeight = 0;
        for (TfrxComponent* b : page->Objects()) {
            auto* band = dynamic_cast<TfrxBand*>(b);
            ASSERT_NE(band, nullptr) << b->Name().toStdString() << " lies outside the bands";
            bandsHeight += band->Height;
            EXPECT_LE(band->Width, width + 0.5);
            QList<TQvrCustomCell*> cells;
            for (TfrxComponent* v : band->Objects()) {
                EXPECT_GE(v->Left, -0.01) << v->Name().toStdString();
                EXPECT_GE(v->Top, -0.01) << v->Name().toStdString();
                EXPECT_LE(v->Left + v->Width, band->Width + 0.5) << v->Name().toStdString();
                EXPECT_LE(v->Top + v->Height, band->Height + 0.5) << v->Name().toStdString();
                auto* cell = dynamic_cast<TQvrCustomCell*>(v);
                if (cell && cell->Visible)
                    cells << cell;
            }
            // Boxes sit side by side; only a check box may stand inside another
            // box (the consent box in its caption box).
            for (int i = 0; i < cells.size(); ++i)
                for (int j = i + 1; j < cells.size(); ++j) {
                    TQvrCustomCell* a = cells[i];
                    TQvrCustomCell* b = cells[j];
                    if (!overlaps(a, b))
                        continue;
                    const bool allowed = (b->ValueKind == TQvrValueKind::CheckBox && contains(a, b))
                                         || (a->ValueKind == TQvrValueKind::CheckBox && contains(b, a));
                    EXPECT_TRUE(allowed) << a->Name().toStdString() << " and " << b->Name().toStdString();
                }
        }
        EXPECT_LE(bandsHeight, height + 0.5) << "the bands do not fit the paper";
    }
}

TEST_P(FormTemplate, EveryPageIsDrawnWithItsOutline)
{
    const auto report = loadTemplate(code());
    const int pages = int(report->EngineReport()->ReportPages().size());
    QString prefix = code();
    const QStringList empty = renderPages(*report, prefix, TfrxDrawPurpose::Screen);
    EXPECT_EQ(empty.size(), pages);

    // The outline lists the pages and, under each, its sections.
    const QList<TfrxOutlineItem>& outline = report->EngineReport()->PreviewPages().Outline();
    ASSERT_EQ(outline.size(), pages);
    for (int i = 0; i < pages; ++i) {
        EXPECT_EQ(outline[i].Text, QStringLiteral("Strona %1").arg(i + 1));
        EXPECT_FALSE(outline[i].Children.isEmpty());
        for (const TfrxOutlineItem& section : outline[i].Children)
            EXPECT_TRUE(section.Text.contains(u'.')) << section.Text.toStdString();
    }

    // The same pages printed with a value in every cell.
    for (TQvrCustomCell* cell : report->CellList())
        fillSample(cell);
    const QStringList filled = renderPages(*report, prefix + QStringLiteral("_printed"), TfrxDrawPurpose::Pdf);
    ASSERT_EQ(filled.size(), pages);
    for (const QString& path : filled) {
        const QImage image(path);
        int ink = 0;
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4)
                ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        EXPECT_GT(ink, 500) << path.toStdString() << " is nearly blank";
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, FormTemplate, ::testing::ValuesIn(registeredCodes()),
                         [](const auto& info) { return info.param; });
