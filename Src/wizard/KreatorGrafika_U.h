#pragma once
// The wizard's template window: never shown, it carries the sample controls
// and pictures whose looks the wizard steps, the host and a few other
// windows copy, so that the look of every step is set in one place. The
// program creates its one instance right after the main window; it lives
// until the program ends.
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class TTorvanButton;
class TTorvanSCPanel;
class TTorvanComboFloat;
class TTorvanComboString;

class TfrmKreatorGrafika : public QWidget {
    Q_OBJECT
public:
    explicit TfrmKreatorGrafika(QWidget* parent = nullptr);

    // Sample input controls whose colours, fonts and frames the steps copy.
    QCheckBox* cheb_wzorPoleCzekowe;
    QRadioButton* rb_wzorPoleRadiowe_0;
    QLineEdit* ed_wzorPoleTekstowe_0;
    QSpinBox* ise_wzorPoleLiczbowe_0;
    QDoubleSpinBox* pcalc_wzorPoleKwotowe_0;
    TTorvanComboFloat* pcalc_wzorPoleKwotowe12wartosci_0;
    QComboBox* comb_wzorPoleWyboru;
    TTorvanComboString* comb_wzorListaOpp;

    // Pictures of the steps' help, link and sign buttons, normal and under
    // the mouse.
    QLabel* imgParagrafEnabled;
    QLabel* imgParagrafOver;
    QLabel* imgLinkEnabled;
    QLabel* imgLinkOver;
    QLabel* imgInfoEnabled;
    QLabel* imgPytanieEnabled;
    QLabel* imgPytanieOver;
    QLabel* imgWykrzyknikEnabled;
    // The free-choice organisation tile.
    QLabel* imgOPPSwobodnaLista;

    // Buttons lent to other windows: the normal look and, for the "_green"
    // ones, the highlighted look.
    TTorvanButton* btnListaPodatnik;
    TTorvanButton* btnListaPodatnik_green;
    TTorvanButton* btnListaMalzonek;
    TTorvanButton* btnListaMalzonek_green;
    TTorvanButton* btnNowyRokCzerwony;
    TTorvanButton* btnUtworzPonownie;
    TTorvanButton* btnUtworzPonownie_green;
    TTorvanButton* bWyslij;
    TTorvanButton* bWyslij_green;
    TTorvanButton* bPobierzUPO;
    TTorvanButton* bPobierzUPO_green;
    // The looks lent to the main window's Next button.
    TTorvanButton* btnWzorDalej;
    TTorvanButton* btnWzorZloz;

    // Design samples no window reads.
    QLabel* lbl_wzorTytulKroku_0;
    QLabel* lbl_wzorOpisBloku_0;
    QLabel* lbl_wzorOpisKontrolki_0;
    QLabel* imgInfoOver;
    QLabel* imgWykrzyknikOver;
    QLabel* imgOPPSwobodnaKreator;
    QLabel* imgLogo;
    QLabel* imgLogoMaly;

    // The colour a disabled text, amount, number or choice field of a step
    // is filled with: the disabled colour of the sample text field.
    QColor DisabledFieldColour() const;

private:
    void FormCreate();
};

// The one template window of the run; null before the program made it.
extern QPointer<TfrmKreatorGrafika> frmKreatorGrafika;

// The colour of the steps' disabled fields: the template window's; its
// layout value while the program has made none (a step shown without the
// program, as in tests).
QColor WizardDisabledFieldColour();

// The signs of the steps' small buttons.
enum class TWizardSign { Paragraf, Link, Wykrzyknik, Pytanie, Info };
// A sign's normal and mouse-over pictures: the template window's (the
// exclamation and information signs show their normal picture under the
// mouse too); while the program has made no template window, the same
// pictures as its creation draws them.
struct TWizardSignPictures {
    QPixmap Off;
    QPixmap On;
};
TWizardSignPictures WizardSignPictures(TWizardSign sign);

// Gives the button the look (colours and pictures) of the template window's
// lent button of that name ("bWyslij_green" ...); while the program has made
// no template window, the look the template's creation gives that button.
void LendButtonLook(TTorvanButton& target, const QString& templateButton);
// The same for a picture panel (the main window's Next button): the face of
// the template's button.
void LendPanelLook(TTorvanSCPanel& target, const QString& templateButton);
// The picture of the free-choice organisation tile: the template window's,
// or the same picture drawn anew while there is none.
QPixmap WizardFreeChoicePicture();
