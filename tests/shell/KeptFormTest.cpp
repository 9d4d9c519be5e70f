// A form kept from one employee of the bulk creation to the next: put back,
// every object of it is as a new form made from the template has it, whatever
// was written into its cells, and the report kept beside an e-declaration is
// the new form's; a form whose objects changed is not put back.
#include "EDeklaracjeRaporty_U.h"
#include "KeptForm_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"
#include "TestForms.h"

#include <gtest/gtest.h>

namespace {

// Every object's attributes as a write gives them, and each cell's run-time
// state, in object order.
QStringList objectsOf(TQvrReport& report)
{
    QStringList out;
    QList<TfrxComponent*> objects{ report.EngineReport() };
    report.EngineReport()->CollectAllObjects(objects);
    for (TfrxComponent* o : objects) {
        QStringList line{ o->Name() };
        for (const auto& [name, value] : o->WriteAttributes())
            line << name + QLatin1Char('=') + value;
        if (const auto* cell = dynamic_cast<TQvrCustomCell*>(o))
            line << QStringLiteral("state=%1 type=%2 text=%3 modified=%4")
                        .arg(cell->StateIndex)
                        .arg(cell->CellType)
                        .arg(cell->CellText)
                        .arg(cell->Modified);
        out << line.join(QLatin1Char(';'));
    }
    return out;
}

// Writes a value of its kind into every cell, `round` telling the values of
// one fill from the next', and marks every cell as the checker and the form
// editor would.
void fillEveryCell(TQvrReport& report, int round)
{
    for (TQvrCustomCell* cell : report.CellList()) {
        switch (cell->ValueKind) {
        case TQvrValueKind::CheckBox: cell->SetValueAsBoolean(round % 2 == 1); break;
        case TQvrValueKind::Date: cell->SetValueAsDate(42000 + round); break;
        case TQvrValueKind::Float:
        case TQvrValueKind::Money: cell->SetValueAsFloat(1234.5 + round); break;
        case TQvrValueKind::Integer: cell->SetValueAsInteger(7 + round); break;
        case TQvrValueKind::String: cell->SetValueAsString(QStringLiteral("Wartość %1").arg(round)); break;
        default: break;
        }
        cell->SetStateIndex(3);
        cell->CellText = QStringLiteral("zmieniony");
        cell->SetModified();
    }
}

} // namespace

TEST(KeptForm, PutBackItIsAsANewFormWhateverItsCellsHeld)
{
    for (const TFormKind kind : { FormKind::PIT37, FormKind::PITO }) {
        SCOPED_TRACE(FormDisplayNames[kind].toStdString());
        const auto fresh = zen::test::TemplateForm(kind);
        const QStringList asNew = objectsOf(*fresh);
        const QString storedAsNew = StoredReportText(*fresh);

        const auto used = zen::test::TemplateForm(kind);
        const std::unique_ptr<TKeptForm> kept = TKeptForm::Keep(*used);
        ASSERT_EQ(kept->Report(), used.get());
        // Keeping a form changes nothing of it.
        EXPECT_EQ(objectsOf(*used), asNew);
        for (int round = 1; round <= 2; ++round) {
            fillEveryCell(*used, round);
            ASSERT_NE(objectsOf(*used), asNew);
            ASSERT_NE(StoredReportText(*used), storedAsNew);
            ASSERT_TRUE(kept->PutBack());
            EXPECT_EQ(objectsOf(*used), asNew) << round;
            EXPECT_EQ(StoredReportText(*used), storedAsNew) << round;
        }
    }
}

TEST(KeptForm, AFormWhoseObjectsChangedIsNotPutBack)
{
    const auto used = zen::test::TemplateForm(FormKind::PITO);
    const std::unique_ptr<TKeptForm> kept = TKeptForm::Keep(*used);
    TfrxComponent* page = used->EngineReport()->ReportPages().constFirst();

    auto* added = new TfrxMemoView;
    added->SetParent(page);
    fillEveryCell(*used, 1);
    const QStringList filled = objectsOf(*used);
    EXPECT_FALSE(kept->PutBack());
    // Nothing of it was changed.
    EXPECT_EQ(objectsOf(*used), filled);

    // Without the object, the same objects again: it is put back.
    delete added;
    EXPECT_TRUE(kept->PutBack());
    EXPECT_EQ(objectsOf(*used), objectsOf(*zen::test::TemplateForm(FormKind::PITO)));

    // One object fewer.
    delete page->Objects().constLast();
    EXPECT_FALSE(kept->PutBack());
}
