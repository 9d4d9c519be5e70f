/*
 * Registers the ZAP-3 calculation. Each load runs the base load first, then copies from the owning
 * person of the set the PESEL, surname, first name and each part of the residence address into the
 * form's cells. Outside a set, nothing beyond the base load is written.
 */
#include "QvrCalcDataZAP3_U.h"

#include "CalcHelpers_U.h"
#include "Cells_ZAP3.h"

ZEN_REGISTER_CALC_CLASS(FormKind::ZAP3, TQvrCalcDataZAP3);

void TQvrCalcDataZAP3::LoadData(TQvrReport& report)
{
    TQvrCalcDataBaza::LoadData(report);
    const TFormOwner owner(report);
    // Without a set there is no owner to read, so the cells keep whatever they already hold.
    if (!owner.InSet())
        return;
    using namespace cells::ZAP3;
    struct AddressPart {
        cells::TCellName cell;
        QStringView field;
    };
    // Each entry pairs a form cell with the owner's field for the same address part; the loop at
    // the end copies them in this order.
    static constexpr AddressPart address[] = {
        { kom_zap3_kraj, u"kraj" },         { kom_zap3_wojewodztwo, u"wojewodztwo" },
        { kom_zap3_powiat, u"powiat" },     { kom_zap3_gmina, u"gmina" },
        { kom_zap3_ulica, u"ulica" },       { kom_zap3_nrdomu, u"nrdomu" },
        { kom_zap3_nrlokalu, u"nrlokalu" }, { kom_zap3_miejscowosc, u"miejscowosc" },
        { kom_zap3_kodpocztowy, u"kodpocztowy" }, { kom_zap3_poczta, u"poczta" },
    };
    const TCalcForm f(report);
    // The 11 is the length a PESEL has.
    FillOwnerIdentifierOfLength(report, owner, kom_zap3_pesel, 11);
    f.SetText(kom_zap3_nazwisko, owner.Text(u"Nazwisko"));
    f.SetText(kom_zap3_imie, owner.Text(u"Imie1"));
    for (const AddressPart& part : address)
        f.SetText(part.cell, owner.Text(part.field));
}
