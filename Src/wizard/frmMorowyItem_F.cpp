/*
 * A fixed-size tile laid out left to right: an optional picture, a text column of bold name and
 * KRS, wrapped description and a row of links, and a side panel with either the choose button or
 * the chosen mark. The window that owns the tiles fills the labels and fields and wires the button
 * and links; the tile only switches its chosen look and loads its picture.
 */
#include "frmMorowyItem_F.h"

#include "TorvanButton.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

TfrmMorowyItem::TfrmMorowyItem(QWidget* parent) : QFrame(parent)
{
    setFixedSize(900, 83);
    setFrameShape(QFrame::StyledPanel);
    // The selector names the tile's class, so the border and white background stay on the frame
    // and do not pass to the labels inside it.
    setStyleSheet(QStringLiteral("TfrmMorowyItem{background:white;border:1px solid #BCCCE3;}"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 0, 4);
    row->setSpacing(8);
    imgOPP = new QLabel(this);
    imgOPP->setObjectName(QStringLiteral("imgOPP"));
    imgOPP->setFixedSize(130, 75);
    imgOPP->setScaledContents(true);
    // Hidden until SetPicture loads one, so a tile without a picture leaves its width to the text
    // column.
    imgOPP->hide();
    row->addWidget(imgOPP);

    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    auto* title = new QHBoxLayout;
    lNazwaOPP = new QLabel(this);
    lNazwaOPP->setObjectName(QStringLiteral("lNazwaOPP"));
    QFont bold = lNazwaOPP->font();
    bold.setBold(true);
    lNazwaOPP->setFont(bold);
    lNrKRS = new QLabel(this);
    lNrKRS->setObjectName(QStringLiteral("lNrKRS"));
    title->addWidget(lNazwaOPP);
    title->addSpacing(12);
    title->addWidget(lNrKRS);
    title->addStretch(1);
    text->addLayout(title);
    lOpis = new QLabel(this);
    lOpis->setObjectName(QStringLiteral("lOpis"));
    lOpis->setWordWrap(true);
    lOpis->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->addWidget(lOpis, 1);
    auto* links = new QHBoxLayout;
    links->addStretch(1);
    lWiecejDodatkowy = new QLabel(this);
    lWiecejDodatkowy->setObjectName(QStringLiteral("lWiecejDodatkowy"));
    lWiecejDodatkowy->hide();
    lWiecej = new QLabel(QStringLiteral("<a href=\"#\">FB</a>"), this);
    lWiecej->setObjectName(QStringLiteral("lWiecej"));
    links->addWidget(lWiecejDodatkowy);
    links->addSpacing(20);
    links->addWidget(lWiecej);
    text->addLayout(links);
    row->addLayout(text, 1);

    pnlWybor = new QFrame(this);
    // The #pnlWybor selector of SetChosen matches this object name.
    pnlWybor->setObjectName(QStringLiteral("pnlWybor"));
    pnlWybor->setFixedWidth(140);
    auto* choice = new QVBoxLayout(pnlWybor);
    choice->setAlignment(Qt::AlignCenter);
    bWybierz = new TTorvanButton(QStringLiteral("WYBIERZ"), pnlWybor);
    bWybierz->setObjectName(QStringLiteral("bWybierz"));
    bWybierz->setFixedSize(100, 25);
    imgWybrano = new QLabel(QStringLiteral("✔ WYBRANO"), pnlWybor);
    imgWybrano->setObjectName(QStringLiteral("imgWybrano"));
    imgWybrano->setStyleSheet(QStringLiteral("color:#2E9A3C;font-weight:bold"));
    imgWybrano->hide();
    choice->addWidget(bWybierz, 0, Qt::AlignCenter);
    choice->addWidget(imgWybrano, 0, Qt::AlignCenter);
    row->addWidget(pnlWybor);
    // Starts unchosen: the plain background and the button, with the mark hidden.
    SetChosen(false);
}

void TfrmMorowyItem::SetChosen(bool chosen)
{
    // The highlight colour of the chosen tile: red 233, green 243, blue 249.
    pnlWybor->setStyleSheet(chosen ? QStringLiteral("#pnlWybor{background:rgb(233,243,249);}")
                                   : QStringLiteral("#pnlWybor{background:rgb(246,248,250);}"));
    bWybierz->setVisible(!chosen);
    imgWybrano->setVisible(chosen);
}

void TfrmMorowyItem::SetPicture(const QString& file)
{
    // A path that is no existing file, or a file that does not load, gives a null pixmap, which
    // clears any earlier picture and hides the label.
    const QPixmap picture = QFileInfo(file).isFile() ? QPixmap(file) : QPixmap();
    imgOPP->setPixmap(picture);
    imgOPP->setVisible(!picture.isNull());
}
