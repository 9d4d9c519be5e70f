/*
 * Builds the PIT-OP statement as a main-return document. After the shared build, it marks the
 * filing as not a correction, declares the root and writes the header with the year and tax
 * office. It then writes the taxpayer, the chosen organisation and the notice, and saves a set of
 * values to the store. The organisation's positions are written only when its KRS number passes
 * IsValidKRS, while the extra information is written on its own.
 */
#include "PitOP_XML_U.h"

#include "Cells_PITOP.h"
#include "EDeklaracjeFabryka_U.h"

using zen::xml::XmlElement;

// Registers this class as the main-return document builder for the PIT-OP form kind.
ZEN_REGISTER_EDEKLARACJA_BUILDER(FormKind::PITOP, TEDeklaracjaRole::MainReturn, TPit_OP_XML);

using namespace cells::PITOP;

void TPit_OP_XML::SetFormInfo()
{
    // The root is a plain Deklaracja with no element prefix.
    RootName = QStringLiteral("Deklaracja");
    FormCode = QStringLiteral("PIT-OP");
    FormVariant = QStringLiteral("1");
    TaxCode = QStringLiteral("PIT");
    ObligationKind = QStringLiteral("Z");
    SchemaVersion = QStringLiteral("1-1E");
}

void TPit_OP_XML::GetFileName(QString& name)
{
    name = QStringLiteral("PIT_OP_ZA_") + QString::number(CellInt(kom_pitOP_rok)) + QLatin1Char('_')
        + CellText(kom_pitOP_imie_podatnik) + QLatin1Char('_') + CellText(kom_pitOP_nazwisko_podatnik);
}

void TPit_OP_XML::Build()
{
    // IsCorrection is cleared after the shared build and before the root and header are written.
    TEDeklaracja::Build();
    // The statement has no correction box: it is always a first filing.
    IsCorrection = false;
    DeclareRoot(FormKind::PITOP, false);
    WriteHeader(QString(), kom_pitOP_rok, kom_pitOP_urzad);

    XmlElement subject = GetOrAddChild(RootElement, QStringLiteral("Podmiot1"));
    subject.setAttribute(QStringLiteral("rola"), QStringLiteral("Podatnik"));
    WritePersonIdentity(GetOrAddChild(subject, QStringLiteral("OsobaFizyczna")),
                        { CellText(kom_pitOP_NIP_PESEL_podatnik), CellText(kom_pitOP_imie_podatnik),
                          CellText(kom_pitOP_nazwisko_podatnik), CellDate(kom_pitOP_data_ur_podatnik) });

    XmlElement positions = GetOrAddChild(RootElement, QStringLiteral("PozycjeSzczegolowe"));
    // With a KRS that fails IsValidKRS, none of P_9, P_10 or P_11 is written; P_12 below does not
    // depend on it.
    if (IsValidKRS(CellText(kom_pitOP_krs))) {
        WriteText(positions, QStringLiteral("P_9"), kom_pitOP_krs, 10);
        // The purpose is written only when it holds more than blanks, limited to 240.
        if (!CellText(kom_pitOP_cel).trimmed().isEmpty())
            WriteText(positions, QStringLiteral("P_10"), kom_pitOP_cel, 240);
        // P_11 takes the code 1 only when the consent box is ticked; an unticked box leaves it
        // out.
        if (CellBool(cb_pitOP_zgoda))
            WriteCode(positions, QStringLiteral("P_11"), QStringLiteral("1"));
    }
    if (!CellText(kom_pitOP_inf_dodatkowe).trimmed().isEmpty())
        WriteText(positions, QStringLiteral("P_12"), kom_pitOP_inf_dodatkowe, 240);

    // The notice element is always set to 1.
    GetOrAddChild(RootElement, QStringLiteral("Pouczenie")).setText(QStringLiteral("1"));

    // The values kept after building. The KRS is trimmed here, while P_9 above is written from the
    // cell as it is.
    TEDeklaracjaStoredValues stored;
    stored.FirstName = CellText(kom_pitOP_imie_podatnik);
    stored.Surname = CellText(kom_pitOP_nazwisko_podatnik);
    stored.PeselNip = CellText(kom_pitOP_NIP_PESEL_podatnik);
    stored.TaxOffice = CellText(kom_pitOP_urzad);
    stored.FormName = QStringLiteral("PIT-OP");
    stored.FilerIsSpouse = FiledBySpouse();
    stored.Krs = CellText(kom_pitOP_krs).trimmed();
    SaveToStore(stored);
}
