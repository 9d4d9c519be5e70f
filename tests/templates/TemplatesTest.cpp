// The form templates the program carries: each one loads as a form report,
// holds every cell the rest of the program reads or writes (with the class,
// type, decimals and position number it expects), keeps its boxes on the
// page, and is drawn page by page into the build folder for inspection.
#include "FormKinds_U.h"
#include "QvrReport.h"
#include "TemplateResources.h"
#include "TestSupport.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

struct RequiredCell {
    QString name;
    QString className;
    QString cellType;
    int decimals = -1; // -1: not a float or money cell
    int number = 0;
    bool minZero = false; // amounts below 0 are raised to 0
};

// The cells one form must have, in the order of the form, kept as test data.
QList<RequiredCell> requiredCells(const QString& code)
{
    QList<RequiredCell> cells;
    QFile f(zen::test::sourceDir() + QStringLiteral("/tests/templates/data/") + code + QStringLiteral(".cells"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return cells;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList p = line.split(u' ', Qt::SkipEmptyParts);
        if (p.size() < 5)
            continue;
        cells.append({p[0], p[1], p[2], p[3] == QLatin1String("-") ? -1 : p[3].toInt(), p[4].toInt(),
                      p.value(5) == QLatin1String("min0")});
    }
    return cells;
}

QString cellTypeName(int type)
{
    switch (type) {
    case etConst: return QStringLiteral("etConst");
    case etEditable: return QStringLiteral("etEditable");
    case etCalculated: return QStringLiteral("etCalculated");
    }
    return QString::number(type);
}

std::unique_ptr<TQvrReport> loadTemplate(const QString& code)
{
    auto report = std::make_unique<TQvrReport>();
    report->SetScript(zen::templates::templateXml(code));
    return report;
}

bool isAmount(const TQvrCustomCell* cell)
{
    return cell->ValueKind == 3 || cell->ValueKind == 5;
}

// A value of the cell's kind, long enough to show how the box holds it.
void fillSample(TQvrCustomCell* cell)
{
    switch (cell->ValueKind) {
    case 1: cell->SetValueAsBoolean(true); break;
    case 2: cell->SetValueAsDate(43100); break; // 31-12-2017
    case 3:
    case 5: cell->SetValueAsFloat(123456.78); break;
    case 4: cell->SetValueAsInteger(2017); break;
    case 6: cell->SetValueAsString(QStringLiteral("KOWALSKA")); break;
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

// Every template the build registers is tested; each needs its list of cells.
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
    for (const char* code : {"PIT37", "PITO", "PITD", "PIT2K"})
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

TEST_P(FormTemplate, HasEveryRequiredCellAsTheProgramExpectsIt)
{
    const QList<RequiredCell> required = requiredCells(code());
    ASSERT_FALSE(required.isEmpty()) << "no list of required cells for " << code().toStdString();
    const auto report = loadTemplate(code());
    for (const RequiredCell& r : required) {
        SCOPED_TRACE(r.name.toStdString());
        TQvrCustomCell* cell = nullptr;
        try {
            cell = report->FindCell(r.name);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        // The data tree stores cells under their exact names.
        EXPECT_EQ(cell->Name(), r.name);
        EXPECT_EQ(cell->ClassName(), r.className);
        EXPECT_EQ(cellTypeName(cell->CellType), r.cellType);
        EXPECT_EQ(cell->CellNumber, r.number);
        if (r.decimals >= 0) {
            auto* value = dynamic_cast<TQvrCell*>(cell);
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->ValueDecimals(), r.decimals) << value->ValueFormat().toStdString();
        }
        if (auto* amount = dynamic_cast<TQvrCellFloat*>(cell)) {
            EXPECT_EQ(amount->CellMinValueCheck, r.minZero);
            EXPECT_EQ(amount->CellMinValue, 0.0);
            EXPECT_FALSE(amount->CellMaxValueCheck);
        }
        // Amounts stand at the right edge of their boxes, as in the zł, gr columns.
        if (isAmount(cell))
            EXPECT_EQ(static_cast<TQvrCell*>(cell)->ValueHAlign, haRight);
    }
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
        if (cell->ValueKind == 0)
            continue;
        EXPECT_FALSE(tabOrders.contains(cell->TabOrder)) << "tab order shared by " << cell->Name().toStdString();
        tabOrders.insert(cell->TabOrder);
    }

    // The required cells are listed in the order of the form's positions.
    int last = -1;
    QString lastName;
    for (const RequiredCell& r : requiredCells(code())) {
        const int tab = report->FindCell(r.name)->TabOrder;
        EXPECT_GT(tab, last) << r.name.toStdString() << " comes before " << lastName.toStdString();
        last = tab;
        lastName = r.name;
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
        if (before[i]->ValueKind != 0) // the footer holds no value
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
                    const bool allowed = (b->ValueKind == 1 && contains(a, b)) || (a->ValueKind == 1 && contains(b, a));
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
