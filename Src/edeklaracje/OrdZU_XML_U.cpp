/*
 * Writes the ORD-ZU annex. SetFormInfo picks the variant and schema version from the parent form
 * and takes the element prefix that the parent gives this annex. Build then writes only the
 * justification as P_13 under that prefix.
 */
#include "OrdZU_XML_U.h"

#include "Cells_ORDZU.h"
#include "EDeklaracjeFabryka_U.h"
#include "PodmiotZalacznika_U.h"

ZEN_REGISTER_EDEKLARACJA_BUILDER(FormKind::ORDZU, TEDeklaracjaRole::Annex, TPit_ORDZU_XML);

using namespace cells::ORDZU;

void TPit_ORDZU_XML::SetFormInfo()
{
    FormCode = QStringLiteral("ORD-ZU");
    SystemCode = QStringLiteral("ORD-ZU");
    // The payers' forms take the older variant.
    const TFormKind parent = AnnexParentKind(FormReport);
    const bool payer = parent == FormKind::PIT11 || parent == FormKind::PIT40 || parent == FormKind::PIT4R
        || parent == FormKind::PIT8AR || parent == FormKind::IFT1 || parent == FormKind::IFT1R;
    FormVariant = payer ? QStringLiteral("2") : QStringLiteral("3");
    SchemaVersion = payer ? QStringLiteral("2-0E") : QStringLiteral("1-0E");
    const QString prefix = AnnexPrefix(FormReport, FormKind::ORDZU);
    // With no prefix, RootName and ElementPrefix keep their earlier values, and Build uses that
    // ElementPrefix.
    if (prefix.isEmpty())
        return;
    RootName = prefix + QStringLiteral(":Zalacznik_ORD-ZU");
    ElementPrefix = prefix + QLatin1Char(':');
}

void TPit_ORDZU_XML::GetFileName(QString& name)
{
    // The taxpayer's names are used as typed. The two underscores come from the fixed part of the
    // name.
    name = QStringLiteral("PIT_ORDZU__") + CellText(kom_ordzu_imie_podatnik) + QLatin1Char('_')
        + CellText(kom_ordzu_nazwisko_podatnik);
}

void TPit_ORDZU_XML::Build()
{
    TEDeklaracja::Build();
    // The justification whole, only trimmed: its inner lines stay.
    zen::xml::XmlElement positions = GetOrAddChild(RootElement, ElementPrefix + QStringLiteral("PozycjeSzczegolowe"));
    QString text = CellText(kom_ordzu_tresc);
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Only characters up to 0x20 are dropped, and only at the two ends. For example, "\n
    // text\nmore  " becomes "text\nmore".
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    SetNodeText(GetOrAddChild(positions, ElementPrefix + QStringLiteral("P_13")), text.mid(begin, end - begin));
}
