// The print menu's year switch: offered only when the installation's options
// ask for it, it shows the user's saved choice, and a click inverts the choice
// and writes it to the options file at once.
#include "TestModalWindows.h"
#include "TestServices.h"
#include "TestSupport.h"
#include "U_SzyfrowanyIni.h"
#include "WizardFixture.h"
#include "frmKreator_U.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <optional>
#include <gtest/gtest.h>

using namespace zen::test;

namespace {

// A program folder whose "opcje.ini" holds the installation's option and,
// when given, the saved choice; a host made over the options read from it.
class YearSwitch {
public:
    YearSwitch(bool offered, std::optional<bool> saved)
    {
        TZaszyfrowaneIni ini(QDir(folder.path()).filePath(QStringLiteral("opcje.ini")));
        ini.Load();
        ini.WriteBool(QStringLiteral("opcje"), QStringLiteral("stosujObecnyRok"), offered);
        if (saved)
            ini.WriteBool(QStringLiteral("save"), QStringLiteral("stosujObecnyRok"), *saved);
        ini.Save();
        services.options.ReadOptions(folder.path());
        services.services.Modal = &modal;
        owner = std::make_unique<wizardtest::TestOwner>(services.services);
        host = std::make_unique<TfrmKreator>(services.services, *owner);
    }

    // The options as the next start of the program reads them.
    TOpcjeProgramu readAgain() const
    {
        TOpcjeProgramu again;
        again.ReadOptions(folder.path());
        return again;
    }

    QTemporaryDir folder;
    TestServices services;
    AnsweringModalWindows modal;
    std::unique_ptr<wizardtest::TestOwner> owner;
    std::unique_ptr<TfrmKreator> host;
};

} // namespace

TEST(PrintYearSwitch, IsHiddenUnlessTheInstallationOffersIt)
{
    for (const bool offered : {false, true}) {
        SCOPED_TRACE(offered);
        YearSwitch y(offered, true);
        EXPECT_EQ(y.host->menuLiniaStosujObecnyRok->isVisible(), offered);
        EXPECT_EQ(y.host->menuStosujObecnyRok->isVisible(), offered);
        // Last in the print menu, after its separator.
        const QList<QAction*> items = y.host->mnuWydruk->actions();
        ASSERT_GE(items.size(), 2);
        EXPECT_EQ(items.constLast(), y.host->menuStosujObecnyRok);
        EXPECT_EQ(items[items.size() - 2], y.host->menuLiniaStosujObecnyRok);
    }
}

TEST(PrintYearSwitch, ShowsTheSavedChoiceAndAClickStoresItsInverse)
{
    struct Case {
        std::optional<bool> saved;
        bool tickedAtStart;
    };
    const Case cases[] = {{std::nullopt, false}, {false, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved ? int(*c.saved) : -1);
        YearSwitch y(true, c.saved);
        QAction* item = y.host->menuStosujObecnyRok;
        EXPECT_EQ(item->text(), QStringLiteral("Stosuj obecny rok 2018"));
        if (c.saved == true) {
            y.host->mnuWydruk->popup(QPoint(0, 0));
            y.host->mnuWydruk->grab().save(artefactDir(QStringLiteral("wizard")) + QStringLiteral("/print_menu_year_switch.png"));
            y.host->mnuWydruk->hide();
        }
        EXPECT_TRUE(item->isCheckable());
        bool ticked = c.tickedAtStart;
        for (int click = 0; click < 3; ++click) {
            SCOPED_TRACE(click);
            EXPECT_EQ(item->isChecked(), ticked);
            EXPECT_EQ(item->toolTip(), ticked ? QStringLiteral("włączony") : QStringLiteral("wyłączony"));
            EXPECT_EQ(y.services.options.stosujObecnyRokZapisany, ticked);
            item->trigger();
            ticked = !ticked;
            EXPECT_EQ(y.services.options.stosujObecnyRokZapisany, ticked);
            // Written at once, beside the installation's option, which stays.
            const TOpcjeProgramu again = y.readAgain();
            EXPECT_EQ(again.stosujObecnyRokZapisany, ticked);
            EXPECT_TRUE(again.stosujObecnyRok);
        }
    }
}
