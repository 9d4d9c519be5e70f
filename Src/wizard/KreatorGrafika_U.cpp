/*
 * A template widget that holds sample fields, sign pictures and button looks, which other windows
 * copy. The global QPointer refers to it when set. The free functions at the end read from it
 * while it exists. Once it is null, they build the same defaults from the local tables and drawing
 * helpers. The constructor lays everything out on one grid, then FormCreate darkens the disabled
 * colour that WizardDisabledFieldColour passes on.
 */
#include "KreatorGrafika_U.h"

#include "HouseLook_U.h"
#include "TorvanButton.h"
#include "TorvanCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QSpinBox>

#include <vector>

// QPointer becomes null when the widget is deleted. Every function below checks it before reading
// the widget.
QPointer<TfrmKreatorGrafika> frmKreatorGrafika;

namespace {

// This grey is applied in FormCreate and is also the fallback when no template exists.
const QColor DisabledGrey(216, 216, 216);
const QColor Over(0xE7, 0x6E, 0x34);
const QColor Green(0x2E, 0x9B, 0x3B);

// A round sign picture, the sign in white on the colour; a sign of more
// than one letter on a rounded bar wide enough for it.
QPixmap signPicture(const QString& sign, const QColor& colour)
{
    // "§" gets a 22×22 picture, where a 20×20 rect with radius 10 is a circle, with the sign in
    // bold 13. "www" gets a 34×22 picture, a 32×20 bar with round ends and the text in bold 8.
    const int width = sign.size() > 1 ? 34 : 22;
    QPixmap pm(width, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(1, 1, width - 2, 20), 10, 10);
    p.setPen(Qt::white);
    p.setFont(HouseLook::Font(QStringLiteral("Tahoma"), sign.size() > 1 ? 8 : 13, true));
    p.drawText(QRect(0, 0, width, 22), Qt::AlignCenter, sign);
    return pm;
}

// The buttons the template window lends to other windows: name, caption
// and face (none: the house face).
struct LentButton {
    const char* name;
    const char* caption;
    // An invalid QColor, written {}, keeps the house face. Only a valid face gets this colour with
    // white text.
    QColor face;
};
const std::vector<LentButton>& lentButtons()
{
    // The table is built once on first use. Its order also sets the grid slots: slot n goes to row
    // n/3, column n%3. For example, the thirteenth entry, "btnWzorZloz" at slot 12, lands in row
    // 4, column 0.
    static const std::vector<LentButton> buttons = {
        { "btnListaPodatnik", "LISTA PODATNIKÓW", {} },
        { "btnListaPodatnik_green", "LISTA PODATNIKÓW", Green },
        { "btnListaMalzonek", "LISTA PODATNIKÓW", {} },
        { "btnListaMalzonek_green", "LISTA PODATNIKÓW", Green },
        { "btnNowyRokCzerwony", "Nowy rok", QColor(0xD0, 0x00, 0x00) },
        { "btnUtworzPonownie", "Utwórz e-Deklarację", {} },
        { "btnUtworzPonownie_green", "Utwórz e-Deklarację", Green },
        { "bWyslij", "Wyślij e-Deklarację", {} },
        { "bWyslij_green", "Wyślij e-Deklarację", Green },
        { "bPobierzUPO", "Pobierz UPO", {} },
        { "bPobierzUPO_green", "Pobierz UPO", Green },
        { "btnWzorDalej", "DALEJ", HouseLook::Frame },
        { "btnWzorZloz", "ZŁÓŻ", Green },
    };
    return buttons;
}

// The sign pictures of the template window, by their names' stems.
QPixmap paragrafPicture(bool over) { return signPicture(QStringLiteral("§"), over ? Over : HouseLook::Frame); }
QPixmap linkPicture(bool over) { return signPicture(QStringLiteral("www"), over ? Over : HouseLook::Frame); }
QPixmap infoPicture(bool over) { return signPicture(QStringLiteral("i"), over ? Over : HouseLook::Frame); }
QPixmap pytaniePicture(bool over) { return signPicture(QStringLiteral("?"), over ? Over : HouseLook::Frame); }
// The exclamation sign uses HouseLook::Outdated for its normal face, where the other signs use
// HouseLook::Frame.
QPixmap wykrzyknikPicture(bool over) { return signPicture(QStringLiteral("!"), over ? Over : HouseLook::Outdated); }
QPixmap freeChoicePicture() { return TilePicture(QStringLiteral("kreator"), 48); }

} // namespace

TfrmKreatorGrafika::TfrmKreatorGrafika(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmKreatorGrafika"));
    setWindowTitle(QStringLiteral("frmKreatorGrafika"));
    QPalette body = palette();
    body.setColor(QPalette::Window, HouseLook::Body);
    setPalette(body);
    setAutoFillBackground(true);
    auto* grid = new QGridLayout(this);
    int row = 0;
    // `row` is captured by reference, so each ++row below moves the next widgets down a row. The
    // generic parameter returns the concrete type, so each member keeps its own class.
    auto place = [&](auto* w, const char* name, int column = 0) {
        w->setObjectName(QString::fromLatin1(name));
        grid->addWidget(w, row, column);
        return w;
    };
    const QFont caption = HouseLook::Font(QStringLiteral("Tahoma"), 13);

    cheb_wzorPoleCzekowe = place(new QCheckBox(QStringLiteral("przychody zagraniczne"), this), "cheb_wzorPoleCzekowe");
    rb_wzorPoleRadiowe_0 = place(new QRadioButton(QStringLiteral("indywidualnie"), this), "rb_wzorPoleRadiowe_0", 1);
    ++row;
    ed_wzorPoleTekstowe_0 = place(new QLineEdit(this), "ed_wzorPoleTekstowe_0");
    ise_wzorPoleLiczbowe_0 = place(new QSpinBox(this), "ise_wzorPoleLiczbowe_0", 1);
    ++row;
    pcalc_wzorPoleKwotowe_0 = place(new QDoubleSpinBox(this), "pcalc_wzorPoleKwotowe_0");
    pcalc_wzorPoleKwotowe_0->setDecimals(2);
    // Two decimals with this maximum leave room for ten integer digits.
    pcalc_wzorPoleKwotowe_0->setMaximum(9999999999.99);
    pcalc_wzorPoleKwotowe12wartosci_0 = place(new TTorvanComboFloat(this), "pcalc_wzorPoleKwotowe12wartosci_0", 1);
    ++row;
    comb_wzorPoleWyboru = place(new QComboBox(this), "comb_wzorPoleWyboru");
    for (int year = 2007; year <= 2017; ++year)
        comb_wzorPoleWyboru->addItem(QString::number(year));
    comb_wzorListaOpp = place(new TTorvanComboString(this), "comb_wzorListaOpp", 1);
    // The caption font is set after creation, on all eight sample fields at once.
    for (QWidget* w : std::initializer_list<QWidget*>{ cheb_wzorPoleCzekowe, rb_wzorPoleRadiowe_0, ed_wzorPoleTekstowe_0,
                                                       ise_wzorPoleLiczbowe_0, pcalc_wzorPoleKwotowe_0,
                                                       pcalc_wzorPoleKwotowe12wartosci_0, comb_wzorPoleWyboru,
                                                       comb_wzorListaOpp })
        w->setFont(caption);

    ++row;
    auto* pictures = new QHBoxLayout;
    auto picture = [&](const char* name, const QPixmap& pm) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setPixmap(pm);
        pictures->addWidget(l);
        return l;
    };
    imgParagrafEnabled = picture("imgParagrafEnabled", paragrafPicture(false));
    imgParagrafOver = picture("imgParagrafOver", paragrafPicture(true));
    imgLinkEnabled = picture("imgLinkEnabled", linkPicture(false));
    imgLinkOver = picture("imgLinkOver", linkPicture(true));
    imgInfoEnabled = picture("imgInfoEnabled", infoPicture(false));
    imgInfoOver = picture("imgInfoOver", infoPicture(true));
    imgPytanieEnabled = picture("imgPytanieEnabled", pytaniePicture(false));
    imgPytanieOver = picture("imgPytanieOver", pytaniePicture(true));
    imgWykrzyknikEnabled = picture("imgWykrzyknikEnabled", wykrzyknikPicture(false));
    imgWykrzyknikOver = picture("imgWykrzyknikOver", wykrzyknikPicture(true));
    imgOPPSwobodnaLista = picture("imgOPPSwobodnaLista", freeChoicePicture());
    // The free-choice tile appears twice, at 48 px (the same picture WizardFreeChoicePicture falls
    // back to) and at 32 px.
    imgOPPSwobodnaKreator = picture("imgOPPSwobodnaKreator", TilePicture(QStringLiteral("kreator"), 32));
    imgLogo = picture("imgLogo", LogoPicture(48));
    imgLogoMaly = picture("imgLogoMaly", LogoPicture(24));
    pictures->addStretch(1);
    grid->addLayout(pictures, row, 0, 1, 2);

    ++row;
    auto* buttons = new QGridLayout;
    int slot = 0;
    for (const LentButton& lent : lentButtons()) {
        auto* b = new TTorvanButton(QString::fromUtf8(lent.caption), this);
        b->setObjectName(QString::fromLatin1(lent.name));
        b->setFixedSize(160, 26);
        // Buttons without a face keep the TTorvanButton default look.
        if (lent.face.isValid())
            b->setColours(lent.face, Qt::white);
        buttons->addWidget(b, slot / 3, slot % 3);
        ++slot;
    }
    // The members are found by object name, so they depend on the names in lentButtons(). A name
    // missing from the table leaves its member null.
    const auto lent = [this](const char* name) { return findChild<TTorvanButton*>(QString::fromLatin1(name)); };
    btnListaPodatnik = lent("btnListaPodatnik");
    btnListaPodatnik_green = lent("btnListaPodatnik_green");
    btnListaMalzonek = lent("btnListaMalzonek");
    btnListaMalzonek_green = lent("btnListaMalzonek_green");
    btnNowyRokCzerwony = lent("btnNowyRokCzerwony");
    btnUtworzPonownie = lent("btnUtworzPonownie");
    btnUtworzPonownie_green = lent("btnUtworzPonownie_green");
    bWyslij = lent("bWyslij");
    bWyslij_green = lent("bWyslij_green");
    bPobierzUPO = lent("bPobierzUPO");
    bPobierzUPO_green = lent("bPobierzUPO_green");
    btnWzorDalej = lent("btnWzorDalej");
    btnWzorZloz = lent("btnWzorZloz");
    grid->addLayout(buttons, row, 0, 1, 2);

    ++row;
    // `row++` gives each sample label its own row. After the last label, `row` points at the empty
    // row that is stretched below, which keeps the content at the top.
    auto sample = [&](const char* name, const QString& text, int size, bool bold) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(HouseLook::Font(QStringLiteral("Tahoma"), size, bold));
        grid->addWidget(l, row++, 0, 1, 2);
        return l;
    };
    lbl_wzorTytulKroku_0 = sample("lbl_wzorTytulKroku_0", QStringLiteral("Tytuł kroku"), 16, true);
    QPalette title = lbl_wzorTytulKroku_0->palette();
    title.setColor(QPalette::WindowText, QColor(19, 40, 82));
    lbl_wzorTytulKroku_0->setPalette(title);
    lbl_wzorOpisBloku_0 = sample("lbl_wzorOpisBloku_0", QStringLiteral("Opis bloku pytań"), 13, true);
    lbl_wzorOpisKontrolki_0 = sample("lbl_wzorOpisKontrolki_0", QStringLiteral("Opis pola"), 13, false);
    grid->setRowStretch(row, 1);
    // FormCreate runs last, after every field it changes exists.
    FormCreate();
}

void TfrmKreatorGrafika::FormCreate()
{
    // The layout's disabled grey is too light beside the step's body: the
    // steps' disabled fields copy this one.
    for (QWidget* w : std::initializer_list<QWidget*>{ ed_wzorPoleTekstowe_0, pcalc_wzorPoleKwotowe_0,
                                                       ise_wzorPoleLiczbowe_0, comb_wzorPoleWyboru }) {
        QPalette p = w->palette();
        // Both roles are set so that fields painting their disabled state with either Base or
        // Button show the same grey.
        p.setColor(QPalette::Disabled, QPalette::Base, DisabledGrey);
        p.setColor(QPalette::Disabled, QPalette::Button, DisabledGrey);
        w->setPalette(p);
    }
}

QColor TfrmKreatorGrafika::DisabledFieldColour() const
{
    // The colour is read back from the text field, so any later palette change there shows in what
    // this returns.
    return ed_wzorPoleTekstowe_0->palette().color(QPalette::Disabled, QPalette::Base);
}

QColor WizardDisabledFieldColour()
{
    // Without the template, callers get DisabledGrey, the same value FormCreate would have set.
    return frmKreatorGrafika ? frmKreatorGrafika->DisabledFieldColour() : DisabledGrey;
}

TWizardSignPictures WizardSignPictures(TWizardSign sign)
{
    // Each case takes the template's label pixmaps when `t` is set, and otherwise draws the same
    // pictures afresh.
    const TfrmKreatorGrafika* t = frmKreatorGrafika;
    switch (sign) {
    case TWizardSign::Paragraf:
        return t ? TWizardSignPictures{ t->imgParagrafEnabled->pixmap(), t->imgParagrafOver->pixmap() }
                 : TWizardSignPictures{ paragrafPicture(false), paragrafPicture(true) };
    case TWizardSign::Link:
        return t ? TWizardSignPictures{ t->imgLinkEnabled->pixmap(), t->imgLinkOver->pixmap() }
                 : TWizardSignPictures{ linkPicture(false), linkPicture(true) };
    case TWizardSign::Wykrzyknik: {
        // The exclamation and info signs use their normal picture for both states, so they have no
        // hover look here.
        const QPixmap p = t ? t->imgWykrzyknikEnabled->pixmap() : wykrzyknikPicture(false);
        return { p, p };
    }
    case TWizardSign::Pytanie:
        return t ? TWizardSignPictures{ t->imgPytanieEnabled->pixmap(), t->imgPytanieOver->pixmap() }
                 : TWizardSignPictures{ pytaniePicture(false), pytaniePicture(true) };
    case TWizardSign::Info: {
        const QPixmap p = t ? t->imgInfoEnabled->pixmap() : infoPicture(false);
        return { p, p };
    }
    }
    // This line runs only for a value outside the listed signs, which then gets an empty pair of
    // pictures.
    return {};
}

void LendPanelLook(TTorvanSCPanel& target, const QString& templateButton)
{
    // A temporary button takes the template's look, and only its face colour is passed to the
    // panel.
    TTorvanButton look;
    LendButtonLook(look, templateButton);
    target.setFace(look.faceColour());
}

void LendButtonLook(TTorvanButton& target, const QString& templateButton)
{
    if (frmKreatorGrafika) {
        if (const auto* from = frmKreatorGrafika->findChild<TTorvanButton*>(templateButton))
            target.CopyLook(*from);
        // With the template present, an unknown name leaves the target unchanged and the table is
        // not searched.
        return;
    }
    // Without the template, the table gives the same faces the template's buttons would have. A
    // name not listed leaves the target unchanged.
    for (const LentButton& lent : lentButtons())
        if (templateButton == QLatin1String(lent.name)) {
            TTorvanButton look;
            if (lent.face.isValid())
                look.setColours(lent.face, Qt::white);
            target.CopyLook(look);
            return;
        }
}

QPixmap WizardFreeChoicePicture()
{
    // Without the template, the picture is drawn again at 48 px, the size of the template's own
    // copy.
    return frmKreatorGrafika ? frmKreatorGrafika->imgOPPSwobodnaLista->pixmap() : freeChoicePicture();
}
