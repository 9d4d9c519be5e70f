#pragma once
// The installation's proposed organisations as tiles, the proposal of the
// moment first and the others in a turning order, and optionally a tile for
// any other organisation of the dictionary. The window is given the current
// KRS and ends with the chosen one (unchanged when the user only closes it).
#include "wzShow_U.h"

#include <QList>
#include <QStringList>

class QScrollArea;
class TProgramServices;
class TfrmMorowyItem;

class TfrmMorowyWyborKRS : public TwzShow {
    Q_OBJECT
public:
    TfrmMorowyWyborKRS(TProgramServices& services, const QString& currentKrs, QWidget* parent = nullptr);

    QScrollArea* scrollZawartosc;
    // Tiles "morowy0" .. "morowy<N-1>", then the free tile when the
    // installation offers it.
    QList<TfrmMorowyItem*> Tiles;
    TfrmMorowyItem* FreeTile = nullptr;
    QString ChosenKrs;
    // The proposals in the order of this showing.
    QStringList Proposals;

    // The free-choice window; its KRS goes onto the free tile.
    void EnterFreeKrs();
    void Choose(TfrmMorowyItem* tile);

protected:
    void FormShow() override;

private:
    void FillTile(TfrmMorowyItem* tile, const QString& krs);
    QString PictureFile(const QString& prefix, int index) const;

    TProgramServices& m_services;
};

// The description of the free tile.
extern const QString FreeTileDescription;
