#pragma once
// The pick of a person of the taxpayer records for the open set: a list of
// the PODATNIK rows, and the copy of the picked row with its address into the
// "pod_" or "mal_" keys of the set's global node.
#include "wzForma_U.h"

class QTableWidget;
class TKreatorDane;
class TKreatorDaneNode;
class TTorvanButton;
class TdmBazaDanych;

class TfrmWyborOsoby : public TwzForma {
    Q_OBJECT
public:
    TfrmWyborOsoby(TModalWindows* modal, TdmBazaDanych& database, QWidget* parent = nullptr);

    QTableWidget* grdDane;
    TTorvanButton* btnZatwierdz;
    TTorvanButton* btnAnuluj;

    // After the window closed: whether a person was picked, and its row.
    bool Picked = false;
    qint64 PickedId = -1;

    void actWyborZatwierdzExecute();

private:
    TdmBazaDanych& m_database;
};

// Lets the user pick the taxpayer (or the spouse) of the set and copies the
// picked row into the set; false when nothing was picked or the pick was
// refused (the same person as the other one of the pair).
bool ChoosePerson(TKreatorDane& set, bool spouse);
// Copies the PODATNIK row and its address into the keys of the prefix
// ("pod_" or "mal_"); false when the row is missing.
bool CopyPersonToSet(TdmBazaDanych& database, qint64 id, TKreatorDaneNode& global, bool spouse);
