#include "EDeklaracjeFabryka_U.h"

#include "EDeklaracjeUslugi_U.h"
#include "FormKinds_U.h"
#include "Pit37_XML_U.h"
#include "PitO_XML_U.h"
#include "QvrReport.h"

void CreateEDeklaracja(TQvrReport* report, TKreatorDane* wizardData, QStringList* resultList)
{
    std::unique_ptr<TEDeklaracja> builder;
    switch (report->Tag & 0xFF) {
    case FormKind::PIT37:
        builder = MakeBuilder<TPit_37_XML>(report, wizardData);
        break;
    case FormKind::NIP2:
        EDeklaracjaShowInformation(QStringLiteral("Deklaracja NIP-2 nie jest obsługiwana. Nie zostanie utworzona."), 1);
        return;
    case FormKind::NIP7:
        EDeklaracjaShowInformation(QStringLiteral("Deklaracja NIP-7 nie jest obsługiwana. Nie zostanie utworzona."), 1);
        return;
    case FormKind::PITWZ:
        EDeklaracjaShowInformation(QStringLiteral("Termin składania deklaracji PIT-WZ w formie e-Deklaracji upłynął ")
                                       + QString::number(PitWzDeadlineDay)
                                       + QStringLiteral(" kwietnia. \r\n\r\nWypełnij deklarację PIT-37 w Kreatorze lub "
                                                        "Aktywnej deklaracji."),
                                   1);
        return;
    default:
        // Annexes and forms without an e-declaration: nothing to do.
        return;
    }
    builder->ResultList = resultList;
    builder->IsCorrection = false;
    builder->Generate();
}

std::unique_ptr<TEDeklaracja> CreateAnnexBuilder(TQvrReport* annex, TKreatorDane* wizardData, zen::xml::XmlElement host)
{
    switch (annex->Tag & 0xFF) {
    case FormKind::PITO:
        return MakeBuilder<TPit_O_XML>(annex, wizardData, host);
    default:
        return {};
    }
}
