#pragma once
// One tile of the window of proposed organisations: the organisation's
// picture, name, KRS and description, its links, and at the right the
// button that chooses it or the mark that it is the current choice.
#include <QFrame>

class QLabel;
class TTorvanButton;

class TfrmMorowyItem : public QFrame {
    Q_OBJECT
public:
    explicit TfrmMorowyItem(QWidget* parent = nullptr);

    QLabel* imgOPP;
    QLabel* lNazwaOPP;
    QLabel* lNrKRS;
    QLabel* lOpis;
    QLabel* lWiecej;
    QLabel* lWiecejDodatkowy;
    QFrame* pnlWybor;
    TTorvanButton* bWybierz;
    QLabel* imgWybrano;

    // The tile's link, its extra link and its KRS.
    QString Link;
    QString ExtraLink;
    QString Krs;

    // The tile of the current choice: highlighted, marked, no button.
    void SetChosen(bool chosen);
    // The picture from a file; a missing file hides it.
    void SetPicture(const QString& file);
};
