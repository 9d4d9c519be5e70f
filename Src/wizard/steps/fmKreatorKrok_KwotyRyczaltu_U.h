#pragma once
// The lump sum on recorded revenue of one person's PIT-28: the lump sum paid
// for January to November, the lump sum due for each month, and the data of
// the exemption of art. 21 ust. 6-13 of the act. The revenue by rate comes
// from the activity and partnership cards.
#include "wzfmKreatorKrok_U.h"

class QComboBox;
class QRadioButton;
class TTorvanComboFloat;

class TfmKreatorKrok_KwotyRyczaltu : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    TfmKreatorKrok_KwotyRyczaltu();
    QString GetStepCaption() const override;
    // The exemption question must be answered.
    bool IsComplete() override;
    void TransferToForms() override;

    // The year of the list's text: the trimmed text as a number, 0 for an
    // empty text.
    static int YearTextToInt(const QString& text);

    TTorvanComboFloat* kom_pit28_kwota_wplaconego_ryczaltu;
    // Index 1 (January) to 11 (November).
    TTorvanComboFloat* kom_pit28_ryczalt[12] = {};
    QComboBox* kom_pit28_art21_rok;
    TTorvanComboFloat* kom_pit28_art21_kwota;
    // "tak, od całości przychodów", "tak, od części przychodów", "nie".
    QRadioButton* kom_pit28_dodaj_przychody_ewident[3] = {};
    TTorvanComboFloat* kom_pit28_ryczalt_XII;
};
