#pragma once
// The flat-rate income tax amounts of one return (PIT-36, PIT-36L, PIT-38 or
// PIT-39), for the taxpayer and for the spouse: the tax of art. 29, 30 and
// 30a, of art. 30a ust. 1, of art. 30a ust. 9, and the twelve monthly lump
// sums of art. 44 ust. 1b. The other-data step's four boxes say which
// sections are asked; a member reads them live whenever it prepares its
// page or transfers, and keeps no copy.
#include "wzfmKreatorKrok_U.h"

class QFrame;
class TTorvanComboFloat;

class TZryczaltowanyPodatekDochodowy : public TwzfmKreatorKrok {
    Q_OBJECT
public:
    // The sections, in their order on the page.
    enum TSection { Art29_30_30a, Art30aUst1, Art30aUst9, Art44Ust1b, SectionCount };

    QString GetStepCaption() const override;
    void PrepareControls() override;
    void TransferToForms() override;

    // Whether the other-data step's box of the section is ticked (false
    // without that step).
    bool SectionAsked(int section) const;

    // By section: the heading panel (with the taxpayer's field on the PIT-36
    // member), the taxpayer's panel (nullptr on the PIT-36 member) and the
    // spouse's panel.
    QFrame* pan_naglowek[SectionCount] = {};
    QFrame* pan_pod[SectionCount] = {};
    QFrame* pan_malzonek[SectionCount] = {};
    // Index 0 the taxpayer, 1 the spouse; the single amounts of the first
    // three sections, then the months 1 (January) to 12 of art. 44 ust. 1b.
    TTorvanComboFloat* kom_podatek[2][Art44Ust1b] = {};
    TTorvanComboFloat* kom_art44_ust1b[2][13] = {};

protected:
    // form: the cell prefix of the return ("pit36"); kind: its form kind;
    // frameStem: the step's stem after "kre_" ("ZryczaltowanyPodatekDochodowyPit36").
    TZryczaltowanyPodatekDochodowy(const QString& form, std::uint8_t kind, const QString& frameStem);
    // The capped art. 30a ust. 9 amount of each person's return shown
    // beside the amount entered.
    void ShowCappedArt30aUst9();

private:
    // Writes one person's amounts of the asked sections into a return:
    // under the taxpayer's cell names, followed by suffix for the spouse of
    // the joint PIT-36.
    void WriteSections(TQvrReport* form, int who, const QString& suffix);

    QString m_form;
    std::uint8_t m_kind;
};
