// The small buttons of the steps: the law-help, link and picture buttons of
// the business, contribution, deduction, lump-sum, flat-rate, other income
// amounts and foreign income steps stand on their steps under their names,
// and the step base wires them (a law-help button opens its help topic, a
// link button hands its address to the program), each showing the template
// window's pictures; every law-help button of every step opens a topic the
// program's help file describes, where a topic without a page would show only
// the help's "no description" page.
#include "KreatorGrafika_U.h"
#include "StepClasses_U.h"
#include "fmKreatorKrok_Odliczenia_U.h"
#include "StepsFixture.h"
#include "TestSupport.h"
#include "TorvanButton.h"

#include <QDirIterator>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>

namespace {

// A step class and the buttons it carries, each named in full.
struct StepButtons {
    QString stepClass;
    QStringList buttons;
};

std::vector<StepButtons> expectedButtons()
{
    auto list = [](std::initializer_list<const char*> names) {
        QStringList out;
        for (const char* n : names)
            out << QString::fromLatin1(n);
        return out;
    };
    std::vector<StepButtons> out = {
        {"TfmKreatorKrok_DaneDotyczaceDzialalnGosp", list({"kre_DaneDotyczaceDzialalnGosp_par_Art_17"})},
        {"TfmKreatorKrok_DaneDotyczaceSpolek", list({"kre_DaneDotyczaceSpolek_par_Art_17"})},
        {"TfmKreatorKrok_DzialalnoscOswiadczenie",
         list({"kre_DzialalnoscOswiadczenie_par_Art_25_a_ust_7", "kre_DzialalnoscOswiadczenie_par_Art_25_a_ust_2_d",
               "kre_DzialalnoscOswiadczenie_par_Art_25_a_ust_2_b_2"})},
        {"TfmKreatorKrok_KwotyRyczaltu",
         list({"kre_KwotyRyczaltu_par_Art_21_ust_6_13_numer_1", "kre_KwotyRyczaltu_par_Art_21_ust_6_13_numer_2"})},
        {"TfmKreatorKrok_PozostaleDane",
         list({"kre_PozostaleDane_par_art_29__30__30a", "kre_PozostaleDane_par_art_30a_ust_1",
               "kre_PozostaleDane_par_art_30a_ust_9", "kre_PozostaleDane_par_art_44_ust_1b"})},
        {"TfmKreatorKrok_SumaZaliczek", list({"fmKreatorKrok_SumaZaliczek_imginfo_1"})},
        {"TfmKreatorKrok_Odliczenia",
         list({"kre_Odliczenia_imginfo_1", "kre_Odliczenia_link_numer_1", "kre_Odliczenia_imgwykrzyknik_3",
               "kre_Odliczenia_par_art_21_ust_1_pkt_63a", "kre_Odliczenia_par_Art_5_ust_2", "kre_Odliczenia_par_art_27g"})},
        {"TfmKreatorKrok_ZwolnienieZPodatkuDoch",
         list({"kre_ZwolnienieZPodatkuDoch_par_art_44_ust_7a_numer_1", "kre_ZwolnienieZPodatkuDoch_par_art_44_ust_7a_numer_2"})},
        {"TfmKreatorKrok_StawkaPodatkuPit38", list({"kre_StawkaPodatkuPit38_par_Art_30b"})},
        {"TfmKreatorKrok_UmowyOUnikaniuPodwOpodatk", list({"kre_UmowyOUnikaniuPodwOpodatk_imginfo_1"})},
        {"TfmKreatorKrok_KwotyPrzychodow",
         list({"kre_KwotyPrzychodow_par_Art_10_ust1_pkt8_litd", "kre_KwotyPrzychodow_par_Art_10_ust_1_pkt_8_lit_a_c",
               "kre_KwotyPrzychodow_par_Art_21_ust_1_pkt_131"})},
        {"TfmKreatorKrok_KwotyDochZZagranicy",
         list({"kre_KwotyDochZZagranicy_par_Art_30c_ust_4_i_5", "kre_KwotyDochZZagranicy_par_art_30b_ust_5a_i_5b",
               "kre_KwotyDochZZagranicy_par_art_30e_ust_8_i_9", "kre_KwotyDochZZagranicy_imgwykrzyknik_1"})},
    };
    // The four flat-rate steps alike, each under its own stem.
    for (const char* form : {"Pit36", "Pit36L", "Pit38", "Pit39"}) {
        const QString stem = QStringLiteral("ZryczaltowanyPodatekDochodowy") + QLatin1String(form);
        StepButtons s{QStringLiteral("TfmKreatorKrok_") + stem, {}};
        for (const char* rest : {"_par_art_29__30__30a", "_par_art_30a_ust_1", "_par_art_30a_ust_9", "_imginfo_1",
                                 "_imginfo_2", "_imginfo_3"})
            s.buttons << QStringLiteral("kre_") + stem + QLatin1String(rest);
        out.push_back(s);
    }
    // The six panels of the two contribution steps.
    for (const char* step : {"OdliczenieSkladekSpolecznych", "OdliczenieSkladekZdrowotnych"}) {
        const QString stem = QStringLiteral("kre_") + QLatin1String(step);
        const bool health = stem.endsWith(QLatin1String("Zdrowotnych"));
        StepButtons s{QStringLiteral("TfmKreatorKrok_") + QLatin1String(step), {}};
        for (int n = 1; n <= 6; ++n) {
            const QString number = QString::number(n);
            s.buttons << stem + (health ? QStringLiteral("_par_Art_27b_ust_1_pkt_2_numer_") : QStringLiteral("_par_Art_26_ust_1_pkt_2a_numer_"))
                             + number
                      << stem + QStringLiteral("_link_numer_") + number;
            if (health)
                s.buttons << stem + QStringLiteral("_imgwykrzyknik_") + number;
        }
        out.push_back(s);
    }
    return out;
}

// The help topic a law-help button of the step opens: its name after
// "kre_<step>_par_", cut before "_numer_"; empty when the name is not of
// that shape for this step.
QString topicOf(const QString& button, const QString& stepClass)
{
    const QString prefix = QStringLiteral("kre_") + stepClass.mid(QStringLiteral("TfmKreatorKrok_").size()) + QStringLiteral("_par_");
    if (!button.startsWith(prefix))
        return {};
    QString topic = button.mid(prefix.size());
    const qsizetype numbered = topic.indexOf(QStringLiteral("_numer_"));
    return numbered >= 0 ? topic.left(numbered) : topic;
}

class StepHelpButtons : public stepstest::StepsFixture {};

} // namespace

// Each button stands on its step; a click on a law-help button asks for its
// topic, a click on a link button hands the program its address, and a
// picture shows its sign; each shows the template window's pictures.
TEST_F(StepHelpButtons, TheBusinessAndTaxStepsCarryTheirButtonsWired)
{
    QStringList topics;
    services.services.Support.ShowHelp = [&topics](const QString& topic) { topics << topic; };
    for (const StepButtons& s : expectedButtons()) {
        SCOPED_TRACE(s.stepClass.toStdString());
        const TStepClass* stepClass = FindStepClass(s.stepClass);
        ASSERT_NE(stepClass, nullptr);
        steps().InsertStep(steps().Count(), *stepClass, -1, 0, 0, 1);
        TwzfmKreatorKrok* step = steps().GetStep(steps().Count() - 1);
        ASSERT_NE(step, nullptr);
        for (const QString& button : s.buttons) {
            SCOPED_TRACE(button.toStdString());
            auto* b = step->findChild<TTorvanButton*>(button);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(step->findChildren<QWidget*>(button).size(), 1) << "one control of the name";
            topics.clear();
            owner->links.clear();
            if (button.contains(QLatin1String("_par_"))) {
                EXPECT_EQ(b->text(), QStringLiteral("§"));
                EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
                b->click();
                EXPECT_EQ(topics, QStringList{topicOf(button, s.stepClass)});
            } else if (button.contains(QLatin1String("_link_"))) {
                EXPECT_EQ(b->text(), QStringLiteral("www"));
                EXPECT_TRUE(b->property("makerPath").toString().startsWith(u'/'));
                b->click();
                EXPECT_EQ(owner->links.size(), 1);
            } else {
                EXPECT_EQ(b->text(), button.contains(QLatin1String("_imgwykrzyknik_")) ? QStringLiteral("!") : QStringLiteral("i"));
                b->click();
                EXPECT_TRUE(topics.isEmpty());
            }
        }
    }
}

// The small buttons show the template window's pictures, so that their look
// is set there: the normal picture, the one under the mouse (the exclamation
// and information signs keep their normal one), and a grey copy of the
// normal one while disabled. Pictures of two steps are written out.
TEST_F(StepHelpButtons, TheButtonsShowTheTemplateWindowsPictures)
{
    TfrmKreatorGrafika pictures;
    frmKreatorGrafika = &pictures;
    struct Case {
        const char* stepClass;
        const char* button;
        QLabel* off;
        QLabel* on;
    };
    const Case cases[] = {
        { "TfmKreatorKrok_Odliczenia", "kre_Odliczenia_par_art_27g", pictures.imgParagrafEnabled, pictures.imgParagrafOver },
        { "TfmKreatorKrok_Odliczenia", "kre_Odliczenia_link_numer_1", pictures.imgLinkEnabled, pictures.imgLinkOver },
        { "TfmKreatorKrok_Odliczenia", "kre_Odliczenia_imgwykrzyknik_3", pictures.imgWykrzyknikEnabled,
          pictures.imgWykrzyknikEnabled },
        { "TfmKreatorKrok_Odliczenia", "kre_Odliczenia_imginfo_1", pictures.imgInfoEnabled, pictures.imgInfoEnabled },
        { "TfmKreatorKrok_DoliczeniaDoPodatkuRyczaltu", "kre_DoliczeniaDoPodatkuRyczaltu_imgpytanie_1",
          pictures.imgPytanieEnabled, pictures.imgPytanieOver },
    };
    // A point inside the sign's disc, off its letters.
    const QPoint disc(3, 11);
    QMap<QString, int> stepIndex;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const QString stepClass = QString::fromLatin1(c.stepClass);
        if (!stepIndex.contains(stepClass)) {
            steps().InsertStep(steps().Count(), *FindStepClass(stepClass), -1, 0, 0, 1);
            stepIndex[stepClass] = steps().Count() - 1;
        }
        auto* b = steps().GetStep(stepIndex[stepClass])->findChild<TTorvanButton*>(QString::fromLatin1(c.button));
        ASSERT_NE(b, nullptr);
        const QImage off = c.off->pixmap().toImage();
        const QImage on = c.on->pixmap().toImage();
        EXPECT_EQ(b->PictureOff().toImage(), off);
        EXPECT_EQ(b->PictureOn().toImage(), on);
        EXPECT_EQ(b->size(), off.size());
        EXPECT_EQ(b->ShownPicture().toImage(), off);
        EXPECT_EQ(b->grab().toImage().pixelColor(disc), off.pixelColor(disc));

        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(b, &enter);
        EXPECT_EQ(b->ShownPicture().toImage(), on);
        EXPECT_EQ(b->grab().toImage().pixelColor(disc), on.pixelColor(disc));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(b, &leave);
        EXPECT_EQ(b->ShownPicture().toImage(), off);

        b->setEnabled(false);
        const QColor grey = b->grab().toImage().pixelColor(disc);
        EXPECT_TRUE(grey.red() == grey.green() && grey.green() == grey.blue()) << grey.name().toStdString();
        b->setEnabled(true);
    }
    // The hover pictures differ from the normal ones where the sign has one.
    EXPECT_NE(pictures.imgParagrafEnabled->pixmap().toImage().pixelColor(disc),
              pictures.imgParagrafOver->pixmap().toImage().pixelColor(disc));
    for (const QString& stepClass : stepIndex.keys()) {
        ASSERT_TRUE(steps().GoToStep(stepIndex[stepClass]));
        QApplication::processEvents();
        EXPECT_TRUE(host->grab().save(zen::test::artefactDir(QStringLiteral("wizard")) + QStringLiteral("/step_pictures_")
                                      + stepClass.mid(QStringLiteral("TfmKreatorKrok_").size()) + QStringLiteral(".png")));
    }
}

// Without the program's template window (a step made alone) the buttons
// show the same pictures as the template window's creation draws.
TEST_F(StepHelpButtons, WithoutTheTemplateWindowTheSamePicturesAreShown)
{
    ASSERT_TRUE(frmKreatorGrafika.isNull());
    auto* step = add<TfmKreatorKrok_Odliczenia>(1);
    ASSERT_NE(step, nullptr);
    TfrmKreatorGrafika pictures;
    auto* b = step->findChild<TTorvanButton*>(QStringLiteral("kre_Odliczenia_par_art_27g"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->PictureOff().toImage(), pictures.imgParagrafEnabled->pixmap().toImage());
    EXPECT_EQ(b->PictureOn().toImage(), pictures.imgParagrafOver->pixmap().toImage());
}

// Every law-help button of every step the program registers bears its
// step's name (else the step base would not wire it) and opens a topic with
// a page of its own in the help file.
TEST(StepHelpPages, EveryLawHelpTopicOfTheStepsHasItsPage)
{
    QFile help(zen::test::sourceDir() + QStringLiteral("/resources/help/zenobar_2017.html"));
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    // The help page finds a section by its id, letter case aside.
    QSet<QString> pages;
    static const QRegularExpression section(QStringLiteral("<section id=\"([^\"]+)\""));
    for (auto m = section.globalMatch(QString::fromUtf8(help.readAll())); m.hasNext();)
        pages.insert(m.next().captured(1).toLower());
    ASSERT_GT(pages.size(), 20);

    static const QRegularExpression registered(QStringLiteral("ZEN_REGISTER_STEP_CLASS\\((\\w+)\\)"));
    QStringList classes;
    QDirIterator it(zen::test::sourceDir() + QStringLiteral("/Src/wizard/steps"), {QStringLiteral("*.cpp")}, QDir::Files);
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        for (auto m = registered.globalMatch(QString::fromUtf8(file.readAll())); m.hasNext();)
            classes << m.next().captured(1);
    }
    ASSERT_GT(classes.size(), 60);

    int buttons = 0;
    for (const QString& name : classes) {
        SCOPED_TRACE(name.toStdString());
        const TStepClass* stepClass = FindStepClass(name);
        ASSERT_NE(stepClass, nullptr);
        std::unique_ptr<TwzfmKreatorKrok> step(stepClass->Create());
        for (const TTorvanButton* b : step->findChildren<TTorvanButton*>()) {
            const QString button = b->objectName();
            if (!button.contains(QLatin1String("_par_")))
                continue;
            ++buttons;
            const QString topic = topicOf(button, name);
            EXPECT_FALSE(topic.isEmpty()) << button.toStdString() << " is not named after its step";
            EXPECT_TRUE(pages.contains(topic.toLower())) << "no help page for " << topic.toStdString();
        }
    }
    EXPECT_GT(buttons, 50);
}
