/*
 * Builds the tiles once, in the constructor, and fills them anew each time the window is shown.
 * FormShow orders the proposals, advances the rotation state kept in OpenSet and marks the tile of
 * ChosenKrs. Choose stores a tile's KRS and closes with mrOk; EnterFreeKrs puts a typed KRS on the
 * free tile and into OpenSet, where the next showing finds it.
 */
#include "frmMorowyWyborKRS_U.h"

#include "KreatorGrafika_U.h"
#include "OppSlownik_U.h"
#include "ProgramServices_U.h"
#include "TorvanButton.h"
#include "frmMorowyItem_F.h"
#include "frmWyborKrsSwobodnyShow_U.h"

#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include "TorvanCombo.h"

const QString FreeTileDescription = QStringLiteral(
    "Program ten nie ogranicza wyboru i pozwala na samodzielne wpisanie nr KRS organizacji, której chcesz przekazać 1%. "
    "Jeśli znasz nr KRS, kliknij w przycisk Zmień i wpisz ręcznie poprawny KRS dowolnej\r\nOrganizacji Pożytku Publicznego.");

TfrmMorowyWyborKRS::TfrmMorowyWyborKRS(TProgramServices& services, const QString& currentKrs, QWidget* parent)
    : TwzShow(services.Modal, QStringLiteral("Wybór Organizacji Pożytku Publicznego"), parent),
      ChosenKrs(currentKrs),
      m_services(services)
{
    setObjectName(QStringLiteral("frmMorowyWyborKRS"));
    const TOpcjeProgramu& o = m_services.Options;
    auto* column = new QVBoxLayout(pnlZawartosc);
    column->setContentsMargins(0, 0, 0, 0);
    scrollZawartosc = new QScrollArea(pnlZawartosc);
    scrollZawartosc->setObjectName(QStringLiteral("scrollZawartosc"));
    scrollZawartosc->setWidgetResizable(true);
    auto* inner = new QWidget(scrollZawartosc);
    auto* tiles = new QVBoxLayout(inner);
    tiles->setContentsMargins(8, 8, 8, 8);
    tiles->setSpacing(6);
    // A negative count gives no organisation tiles.
    const int n = qMax(0, o.oppListaKRSIlePierwszychNiepowtarzalnych);
    // The pass i == n makes the free tile, or ends the loop when none is offered; with n = 3 the
    // tiles are morowy0 to morowy2, then morowy3.
    for (int i = 0; i <= n; ++i) {
        if (i == n && !o.oppMorowyKRSCzyDodatkowaPozycjaSwobodna)
            break;
        auto* tile = new TfrmMorowyItem(inner);
        tile->setObjectName(QStringLiteral("morowy%1").arg(i));
        tiles->addWidget(tile);
        connect(tile->bWybierz, &QPushButton::clicked, this, [this, tile] { Choose(tile); });
        if (i == n) {
            FreeTile = tile;
            tile->lWiecej->setText(QStringLiteral("<a href=\"#\">zmień</a>"));
            tile->lWiecejDodatkowy->hide();
            tile->lOpis->setText(FreeTileDescription);
            // The free tile's picture is the template window's.
            // Its picture is smaller than the organisations' pictures: the
            // description takes the width left.
            tile->imgOPP->setFixedWidth(64);
            tile->imgOPP->setScaledContents(false);
            tile->imgOPP->setAlignment(Qt::AlignCenter);
            tile->imgOPP->setPixmap(WizardFreeChoicePicture());
            tile->imgOPP->show();
            connect(tile->lWiecej, &QLabel::linkActivated, this, &TfrmMorowyWyborKRS::EnterFreeKrs);
        } else {
            Tiles << tile;
            connect(tile->lWiecej, &QLabel::linkActivated, this,
                    [tile] { QDesktopServices::openUrl(QUrl(tile->Link)); });
            connect(tile->lWiecejDodatkowy, &QLabel::linkActivated, this,
                    [tile] { QDesktopServices::openUrl(QUrl(tile->ExtraLink)); });
        }
    }
    tiles->addStretch(1);
    scrollZawartosc->setWidget(inner);
    column->addWidget(scrollZawartosc);
    // Each tile takes 89 of height (83 fixed plus 6 of spacing), counted for n + 1 tiles and
    // capped at 620: n = 3 gives 110 + 356 + 26 = 492, n = 6 gives 620 + 26 = 646.
    resize(940, qMin(620, 110 + (n + 1) * 89) + 26);
}

QString TfrmMorowyWyborKRS::PictureFile(const QString& prefix, int index) const
{
    // Out of range, as for index -1 of an unlisted KRS, value gives an empty suffix, so the path
    // ends in img/<prefix>.bmp.
    const QString suffix = m_services.Options.oppListaKRSObrazki.value(index);
    return QDir(m_services.Options.OptionsFolder).filePath(QStringLiteral("img/") + prefix + suffix + QStringLiteral(".bmp"));
}

void TfrmMorowyWyborKRS::FillTile(TfrmMorowyItem* tile, const QString& krs)
{
    const TOpcjeProgramu& o = m_services.Options;
    QString name;
    // A KRS the dictionary does not hold leaves the tile's labels and picture as they were.
    if (!FindOppName(m_services.Database, krs, &name))
        return;
    const int c = int(o.oppListaKRS.indexOf(krs));
    const QString configured = o.GetKrsName(krs);
    tile->lNazwaOPP->setText(configured.isEmpty() ? name : configured);
    tile->lNrKRS->setText(QStringLiteral("KRS: ") + krs);
    tile->lOpis->setText(o.oppListaKRSOpisy.value(c));
    tile->Link = o.oppListaKRSLinki.value(c);
    tile->ExtraLink = o.oppListaKRSLinkiDodatkowePoOpisie.value(c);
    // The main link is hidden only when there is an extra link and no main one; with neither it
    // still shows.
    tile->lWiecej->setVisible(tile->ExtraLink.isEmpty() || !tile->Link.isEmpty());
    tile->lWiecejDodatkowy->setVisible(!tile->ExtraLink.isEmpty());
    if (!tile->ExtraLink.isEmpty())
        tile->lWiecejDodatkowy->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(tile->ExtraLink.toHtmlEscaped()));
    tile->SetPicture(PictureFile(QStringLiteral("lista"), c));
}

void TfrmMorowyWyborKRS::FormShow()
{
    const TOpcjeProgramu& o = m_services.Options;
    TOpenSetState& s = m_services.OpenSet;
    const int n = qMax(0, o.oppListaKRSIlePierwszychNiepowtarzalnych);
    // The proposal of the moment first, the others in turn from a starting
    // point that moves at every showing.
    Proposals = {s.RotatedKrs};
    const int start = s.RotationOffsets.value(s.RotatedKrsGoalIndex).toInt();
    for (int k = 0; k < n; ++k) {
        // Example: list A, B, C, n = 3, start 1, B the proposal of the moment: k = 0 gives B,
        // already first, then C and A, so Proposals is B, C, A. A proposal off the list is
        // followed by all n others, more than the tiles take.
        const QString krs = o.oppListaKRS.value(n > 0 ? (k + start) % n : 0);
        if (krs != s.RotatedKrs)
            Proposals << krs;
    }
    if (!s.RotationOffsets.isEmpty())
        s.RotatedKrsGoalIndex = (s.RotatedKrsGoalIndex + 1) % int(s.RotationOffsets.size());
    for (int i = 0; i < Tiles.size(); ++i) {
        TfrmMorowyItem* tile = Tiles[i];
        tile->Krs = Proposals.value(i);
        FillTile(tile, tile->Krs);
        tile->SetChosen(false);
    }
    if (FreeTile) {
        QString name;
        if (!s.FreeKrs.isEmpty()) {
            FreeTile->lNrKRS->setText(QStringLiteral("KRS: ") + s.FreeKrs);
            if (FindOppName(m_services.Database, s.FreeKrs, &name))
                FreeTile->lNazwaOPP->setText(name);
        } else {
            FreeTile->lNazwaOPP->setText(QStringLiteral("DOWOLNA ORGANIZACJA"));
            FreeTile->lNrKRS->setText(QStringLiteral("KRS: 0000000000"));
        }
        FreeTile->Krs = s.FreeKrs;
        FreeTile->SetChosen(false);
    }
    // Proposals can outnumber Tiles, hence the range check. The free tile is marked when the
    // current KRS is not proposed and a free KRS is set, equal to it or not.
    const int current = int(Proposals.indexOf(ChosenKrs));
    if (current >= 0 && current < Tiles.size())
        Tiles[current]->SetChosen(true);
    else if (current < 0 && FreeTile && !s.FreeKrs.isEmpty())
        FreeTile->SetChosen(true);
}

void TfrmMorowyWyborKRS::Choose(TfrmMorowyItem* tile)
{
    // A free tile without a KRS opens the free-choice window instead of closing with nothing
    // chosen.
    if (tile == FreeTile && m_services.OpenSet.FreeKrs.isEmpty()) {
        EnterFreeKrs();
        return;
    }
    ChosenKrs = tile->Krs;
    SetModalResult(mrOk);
}

void TfrmMorowyWyborKRS::EnterFreeKrs()
{
    TfrmWyborKrsSwobodnyShow window(m_services, this);
    if (window.ShowModal() != mrOk || !FreeTile)
        return;
    const QString krs = window.frm1procentShow_organizacja->Value().trimmed();
    // An empty field, as that window leaves after refusing a number, keeps the old free KRS.
    if (krs.isEmpty())
        return;
    // Kept in OpenSet, the padded KRS is shown again by later showings; it is chosen only when the
    // free tile's button is pressed afterwards.
    m_services.OpenSet.FreeKrs = PadKrs(krs);
    FreeTile->Krs = m_services.OpenSet.FreeKrs;
    FreeTile->lNrKRS->setText(QStringLiteral("KRS: ") + FreeTile->Krs);
    QString name;
    if (FindOppName(m_services.Database, FreeTile->Krs, &name))
        FreeTile->lNazwaOPP->setText(name.size() > 55 ? name.left(55) + QStringLiteral("...") : name);
}
