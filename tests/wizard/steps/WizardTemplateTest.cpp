// The wizard's template window: its sample controls and pictures under
// their names, the disabled grey its creation gives four of the samples,
// and the steps' disabled fields copying that grey from it.
#include "KreatorGrafika_U.h"
#include "StepBuild_U.h"
#include "TestSupport.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// Returns the Base colour of the widget's Disabled palette group, which is the background a
// disabled field paints. Both tests compare this colour, or its hex form, with the template's
// grey.
QColor disabledBase(const QWidget* w) { return w->palette().color(QPalette::Disabled, QPalette::Base); }

} // namespace

TEST(WizardTemplate, CarriesTheSamplesWithTheDisabledGreyOfItsCreation)
{
    // The window is built but never shown; the grab at the end renders it off screen.
    TfrmKreatorGrafika window;
    EXPECT_EQ(window.objectName(), QStringLiteral("frmKreatorGrafika"));
    EXPECT_EQ(window.cheb_wzorPoleCzekowe->text(), QStringLiteral("przychody zagraniczne"));
    EXPECT_EQ(window.rb_wzorPoleRadiowe_0->text(), QStringLiteral("indywidualnie"));
    // Reads the year choices in order, so a missing or reordered year changes the count of eleven
    // or the 2007 and 2017 ends.
    QStringList years;
    for (int i = 0; i < window.comb_wzorPoleWyboru->count(); ++i)
        years << window.comb_wzorPoleWyboru->itemText(i);
    EXPECT_EQ(years.size(), 11);
    EXPECT_EQ(years.constFirst(), QStringLiteral("2007"));
    EXPECT_EQ(years.constLast(), QStringLiteral("2017"));
    // Every member is found under its own name, as the windows that copy
    // from it look for them.
    for (const char* name : { "cheb_wzorPoleCzekowe", "rb_wzorPoleRadiowe_0", "ed_wzorPoleTekstowe_0", "ise_wzorPoleLiczbowe_0",
                              "pcalc_wzorPoleKwotowe_0", "pcalc_wzorPoleKwotowe12wartosci_0", "comb_wzorPoleWyboru",
                              "comb_wzorListaOpp", "imgParagrafEnabled", "imgParagrafOver", "imgLinkEnabled", "imgLinkOver",
                              "imgInfoEnabled", "imgPytanieEnabled", "imgPytanieOver", "imgWykrzyknikEnabled",
                              "imgOPPSwobodnaLista", "btnListaPodatnik", "btnListaPodatnik_green", "btnListaMalzonek",
                              "btnListaMalzonek_green", "btnNowyRokCzerwony", "btnUtworzPonownie", "btnUtworzPonownie_green",
                              "bWyslij", "bWyslij_green", "bPobierzUPO", "bPobierzUPO_green", "btnWzorDalej", "btnWzorZloz",
                              "lbl_wzorTytulKroku_0", "lbl_wzorOpisBloku_0", "lbl_wzorOpisKontrolki_0" })
        EXPECT_NE(window.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    // Checks three of the pictures: each must have a picture loaded, since a null pixmap means
    // none is.
    for (QLabel* picture : { window.imgParagrafEnabled, window.imgLinkOver, window.imgWykrzyknikEnabled })
        EXPECT_FALSE(picture->pixmap().isNull()) << picture->objectName().toStdString();
    // 216 is 0xd8, so this is the same grey the second test expects as #d8d8d8 when no template
    // window exists.
    const QColor grey(216, 216, 216);
    for (QWidget* w : std::initializer_list<QWidget*>{ window.ed_wzorPoleTekstowe_0, window.pcalc_wzorPoleKwotowe_0,
                                                       window.ise_wzorPoleLiczbowe_0, window.comb_wzorPoleWyboru })
        EXPECT_EQ(disabledBase(w), grey) << w->objectName().toStdString();
    // The fifth sample is not greyed at creation, so its disabled Base must differ.
    EXPECT_NE(disabledBase(window.comb_wzorListaOpp), grey);
    EXPECT_EQ(window.lbl_wzorTytulKroku_0->font().pixelSize(), 16);
    EXPECT_TRUE(window.lbl_wzorTytulKroku_0->font().bold());
    EXPECT_EQ(window.lbl_wzorTytulKroku_0->palette().color(QPalette::WindowText), QColor(19, 40, 82));
    EXPECT_FALSE(window.isVisible());
    // The window is resized to a fixed 560 by 420 before the grab; whether the save succeeds is
    // not checked.
    window.resize(560, 420);
    window.grab().save(zen::test::artefactDir(QStringLiteral("wizard")) + QStringLiteral("/kreator_grafika.png"));
}

// A step's field made unusable takes the grey of the run's template window;
// before the program made one, the template's own grey.
TEST(WizardTemplate, DisabledStepFieldsCopyTheTemplatesGrey)
{
    QLineEdit field;
    // No template window exists yet, so the fallback #d8d8d8 is used, which matches the 216 per
    // channel the first test finds in the template.
    steps::SetUsable(&field, false);
    EXPECT_FALSE(field.isEnabled());
    EXPECT_EQ(field.styleSheet(), QStringLiteral("background:#d8d8d8;"));
    {
        TfrmKreatorGrafika window;
        // The isNull check after the block shows that this pointer clears once the window it holds
        // is destroyed.
        frmKreatorGrafika = &window;
        QPalette p = window.ed_wzorPoleTekstowe_0->palette();
        // Sets a distinct grey on the sample, where 200, 210 and 220 are c8, d2 and dc in hex, so
        // the stylesheet below shows the colour was copied from this palette.
        p.setColor(QPalette::Disabled, QPalette::Base, QColor(200, 210, 220));
        window.ed_wzorPoleTekstowe_0->setPalette(p);
        steps::SetUsable(&field, false);
        EXPECT_EQ(field.styleSheet(), QStringLiteral("background:#c8d2dc;"));
        // Making the field usable again enables it and removes the stylesheet entirely, rather
        // than setting another colour.
        steps::SetUsable(&field, true);
        EXPECT_TRUE(field.isEnabled());
        EXPECT_TRUE(field.styleSheet().isEmpty());
    }
    // The window went out of scope at the end of the block, leaving the pointer null.
    EXPECT_TRUE(frmKreatorGrafika.isNull());
}
