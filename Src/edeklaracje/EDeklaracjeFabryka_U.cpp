/*
 * Keeps the registries that map a form kind to its e-declaration builder or to a refusal text, and
 * drives the creation of an e-declaration from a form report. Builders and refusals are registered
 * from static objects, as the three refusals here are. They are kept in function-local statics,
 * which are built on first use and so exist whatever order the translation units are initialised
 * in. CreateEDeklaracja goes on only when EDeklaracjaUnavailableMessage is empty. Annexes are
 * built through CreateAnnexBuilder under a host element given by the caller.
 */
#include "EDeklaracjeFabryka_U.h"

#include "KreatorDane_U.h"
#include "ProgramServices_U.h"
#include "QvrReport.h"

#include <QHash>

namespace {

std::vector<TEDeklaracjaBuilderInfo>& builders()
{
    static std::vector<TEDeklaracjaBuilderInfo> list;
    return list;
}

QHash<TFormKind, QString>& refusals()
{
    // QHash::insert replaces, so a second refusal for the same kind overrides the first.
    static QHash<TFormKind, QString> byKind;
    return byKind;
}

struct TRefusalRegistrar {
    TRefusalRegistrar(TFormKind kind, const QString& message) { RegisterEDeklaracjaRefusal(kind, message); }
};

// A registered refusal wins over any builder of that kind in EDeklaracjaUnavailableMessage.
const TRefusalRegistrar nip2(FormKind::NIP2,
                             QStringLiteral("Deklaracja NIP-2 nie jest obsługiwana. Nie zostanie utworzona."));
const TRefusalRegistrar nip7(FormKind::NIP7,
                             QStringLiteral("Deklaracja NIP-7 nie jest obsługiwana. Nie zostanie utworzona."));
const TRefusalRegistrar pitWz(FormKind::PITWZ,
                              QStringLiteral("Termin składania deklaracji PIT-WZ w formie e-Deklaracji upłynął ")
                                  + QString::number(PitWzDeadlineDay)
                                  + QStringLiteral(" kwietnia. \r\n\r\nWypełnij deklarację PIT-37 w Kreatorze lub "
                                                   "Aktywnej deklaracji."));

} // namespace

// Duplicates are kept; the lookup below returns the first one registered for a kind.
void RegisterEDeklaracjaBuilder(const TEDeklaracjaBuilderInfo& builder) { builders().push_back(builder); }

const std::vector<TEDeklaracjaBuilderInfo>& EDeklaracjaBuilders() { return builders(); }

const TEDeklaracjaBuilderInfo* FindEDeklaracjaBuilder(TFormKind kind)
{
    for (const TEDeklaracjaBuilderInfo& builder : builders()) {
        if (builder.Kind == kind)
            return &builder;
    }
    return nullptr;
}

void RegisterEDeklaracjaRefusal(TFormKind kind, const QString& message) { refusals().insert(kind, message); }

QString EDeklaracjaRefusal(TFormKind kind) { return refusals().value(kind); }

QString EDeklaracjaUnavailableMessage(TFormKind kind)
{
    // The checks run in this order: refusal text, then a main-return builder (no message), then a
    // builder of any other role (annex text), then no builder at all.
    const QString refusal = EDeklaracjaRefusal(kind);
    if (!refusal.isEmpty())
        return refusal;
    const TEDeklaracjaBuilderInfo* info = FindEDeklaracjaBuilder(kind);
    if (info && info->Role == TEDeklaracjaRole::MainReturn)
        return {};
    const QString name = FormDisplayNames[kind];
    if (info)
        return QStringLiteral("E-Deklaracji nie utworzono!\r\nZałącznik ") + name
            + QStringLiteral(" trafia do e-Deklaracji tylko razem ze swoją deklaracją główną.\r\n"
                             "Przejdź do deklaracji głównej i utwórz jej e-Deklarację.");
    return QStringLiteral("E-Deklaracji nie utworzono!\r\nProgram nie potrafi jeszcze utworzyć deklaracji ") + name
        + QStringLiteral(" w formie elektronicznej.\r\nWydrukuj deklarację i złóż ją w formie papierowej.");
}

void CreateEDeklaracja(TQvrReport* report, TKreatorDane* wizardData, QStringList* resultList)
{
    // Only the low byte of Tag names the kind, e.g. Tag 0x0125 gives kind 0x25.
    const TFormKind kind = TFormKind(report->Tag & 0xFF);
    const QString unavailable = EDeklaracjaUnavailableMessage(kind);
    if (!unavailable.isEmpty()) {
        wizardData->Services().Messages.ShowInformation(unavailable, 1);
        return;
    }
    // The empty message above means a builder exists for this kind and is a main return. It is
    // made with an empty host element.
    const TEDeklaracjaBuilderInfo* info = FindEDeklaracjaBuilder(kind);
    std::unique_ptr<TEDeklaracja> builder = info->Make(report, wizardData, {});
    builder->ResultList = resultList;
    builder->IsCorrection = false;
    // Only EEDeklaracjaBuildError is caught and its text shown; other exceptions pass to the
    // caller.
    try {
        builder->Generate();
    } catch (const EEDeklaracjaBuildError& e) {
        wizardData->Services().Messages.ShowInformation(e.Text, TMessagePicture(1));
    }
}

std::unique_ptr<TEDeklaracja> CreateAnnexBuilder(TQvrReport* annex, TKreatorDane* wizardData, zen::xml::XmlElement host)
{
    const TEDeklaracjaBuilderInfo* info = FindEDeklaracjaBuilder(TFormKind(annex->Tag & 0xFF));
    // An unknown kind or a builder that is not an annex gives a null pointer.
    if (!info || info->Role != TEDeklaracjaRole::Annex)
        return {};
    return info->Make(annex, wizardData, host);
}
