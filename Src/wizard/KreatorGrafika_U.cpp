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

QPointer<TfrmKreatorGrafika> frmKreatorGrafika;

namespace {

const QColor DisabledGrey(216, 216, 216);
const QColor Over(0xE7, 0x6E, 0x34);
const QColor Green(0x2E, 0x9B, 0x3B);

// A round sign picture: the sign in white on the colour.
QPixmap signPicture(const QString& sign, const QColor& colour)
{
    QPixmap pm(22, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(1, 1, 20, 20));
    p.setPen(Qt::white);
    p.setFont(HouseLook::Font(QStringLiteral("Tahoma"), sign.size() > 1 ? 8 : 13, true));
    p.drawText(QRect(0, 0, 22, 22), Qt::AlignCenter, sign);
    return pm;
}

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
    pcalc_wzorPoleKwotowe_0->setMaximum(9999999999.99);
    pcalc_wzorPoleKwotowe12wartosci_0 = place(new TTorvanComboFloat(this), "pcalc_wzorPoleKwotowe12wartosci_0", 1);
    ++row;
    comb_wzorPoleWyboru = place(new QComboBox(this), "comb_wzorPoleWyboru");
    for (int year = 2007; year <= 2017; ++year)
        comb_wzorPoleWyboru->addItem(QString::number(year));
    comb_wzorListaOpp = place(new TTorvanComboString(this), "comb_wzorListaOpp", 1);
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
    imgParagrafEnabled = picture("imgParagrafEnabled", signPicture(QStringLiteral("§"), HouseLook::Frame));
    imgParagrafOver = picture("imgParagrafOver", signPicture(QStringLiteral("§"), Over));
    imgLinkEnabled = picture("imgLinkEnabled", signPicture(QStringLiteral("www"), HouseLook::Frame));
    imgLinkOver = picture("imgLinkOver", signPicture(QStringLiteral("www"), Over));
    imgInfoEnabled = picture("imgInfoEnabled", signPicture(QStringLiteral("i"), HouseLook::Frame));
    imgInfoOver = picture("imgInfoOver", signPicture(QStringLiteral("i"), Over));
    imgPytanieEnabled = picture("imgPytanieEnabled", signPicture(QStringLiteral("?"), HouseLook::Frame));
    imgPytanieOver = picture("imgPytanieOver", signPicture(QStringLiteral("?"), Over));
    imgWykrzyknikEnabled = picture("imgWykrzyknikEnabled", signPicture(QStringLiteral("!"), HouseLook::Outdated));
    imgWykrzyknikOver = picture("imgWykrzyknikOver", signPicture(QStringLiteral("!"), Over));
    imgOPPSwobodnaLista = picture("imgOPPSwobodnaLista", TilePicture(QStringLiteral("kreator"), 48));
    imgOPPSwobodnaKreator = picture("imgOPPSwobodnaKreator", TilePicture(QStringLiteral("kreator"), 32));
    imgLogo = picture("imgLogo", LogoPicture(48));
    imgLogoMaly = picture("imgLogoMaly", LogoPicture(24));
    pictures->addStretch(1);
    grid->addLayout(pictures, row, 0, 1, 2);

    ++row;
    auto* buttons = new QGridLayout;
    int slot = 0;
    auto button = [&](const char* name, const QString& text, int width, const QColor& face) {
        auto* b = new TTorvanButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(width, 26);
        if (face.isValid())
            b->setColours(face, Qt::white);
        buttons->addWidget(b, slot / 3, slot % 3);
        ++slot;
        return b;
    };
    btnListaPodatnik = button("btnListaPodatnik", QStringLiteral("LISTA PODATNIKÓW"), 160, {});
    btnListaPodatnik_green = button("btnListaPodatnik_green", QStringLiteral("LISTA PODATNIKÓW"), 160, Green);
    btnListaMalzonek = button("btnListaMalzonek", QStringLiteral("LISTA PODATNIKÓW"), 160, {});
    btnListaMalzonek_green = button("btnListaMalzonek_green", QStringLiteral("LISTA PODATNIKÓW"), 160, Green);
    btnNowyRokCzerwony = button("btnNowyRokCzerwony", QStringLiteral("Nowy rok"), 160, QColor(0xD0, 0x00, 0x00));
    btnUtworzPonownie = button("btnUtworzPonownie", QStringLiteral("Utwórz e-Deklarację"), 160, {});
    btnUtworzPonownie_green = button("btnUtworzPonownie_green", QStringLiteral("Utwórz e-Deklarację"), 160, Green);
    bWyslij = button("bWyslij", QStringLiteral("Wyślij e-Deklarację"), 160, {});
    bWyslij_green = button("bWyslij_green", QStringLiteral("Wyślij e-Deklarację"), 160, Green);
    bPobierzUPO = button("bPobierzUPO", QStringLiteral("Pobierz UPO"), 160, {});
    bPobierzUPO_green = button("bPobierzUPO_green", QStringLiteral("Pobierz UPO"), 160, Green);
    btnWzorDalej = button("btnWzorDalej", QStringLiteral("DALEJ"), 160, HouseLook::Frame);
    btnWzorZloz = button("btnWzorZloz", QStringLiteral("ZŁÓŻ"), 160, Green);
    grid->addLayout(buttons, row, 0, 1, 2);

    ++row;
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
    FormCreate();
}

void TfrmKreatorGrafika::FormCreate()
{
    // The layout's disabled grey is too light beside the step's body: the
    // steps' disabled fields copy this one.
    for (QWidget* w : std::initializer_list<QWidget*>{ ed_wzorPoleTekstowe_0, pcalc_wzorPoleKwotowe_0,
                                                       ise_wzorPoleLiczbowe_0, comb_wzorPoleWyboru }) {
        QPalette p = w->palette();
        p.setColor(QPalette::Disabled, QPalette::Base, DisabledGrey);
        p.setColor(QPalette::Disabled, QPalette::Button, DisabledGrey);
        w->setPalette(p);
    }
}

QColor TfrmKreatorGrafika::DisabledFieldColour() const
{
    return ed_wzorPoleTekstowe_0->palette().color(QPalette::Disabled, QPalette::Base);
}

QColor WizardDisabledFieldColour()
{
    return frmKreatorGrafika ? frmKreatorGrafika->DisabledFieldColour() : DisabledGrey;
}
