/*
 * Helpers shared by the annex builders: the parent kind read from the report's parent, the element
 * prefix looked up by parent and annex kind, and a Podmiot1 written with etd: elements.
 */
#include "PodmiotZalacznika_U.h"

#include "QvrReport.h"

using zen::xml::XmlElement;

TFormKind AnnexParentKind(const TQvrReport* annex)
{
    const TQvrReport* parent = annex ? annex->ParentReport : nullptr;
    // The kind is the low byte of the parent's Tag, so Tag 0x0112 gives kind 0x12; no annex or no
    // parent gives None.
    return parent ? TFormKind(parent->Tag & 0xFF) : TFormKind(FormKind::None);
}

QString AnnexPrefix(const TQvrReport* annex, TFormKind annexKind)
{
    const TAnnexKindInfo* entry = FindAnnexKind(AnnexParentKind(annex), annexKind);
    return entry ? entry->Prefix : QString();
}

void WriteAnnexSubjectByNip(TEDeklaracja& b, XmlElement root, const QString& elementPrefix, const TOsobaDane& person)
{
    XmlElement subject = GetOrAddChild(root, elementPrefix + QStringLiteral("Podmiot1"));
    SetNodeText(GetOrAddChild(subject, QStringLiteral("etd:NIP")), b.StripDashes(person.Identifier));
    SetNodeText(GetOrAddChild(subject, QStringLiteral("etd:ImiePierwsze")), b.CleanText(person.FirstName, 30));
    SetNodeText(GetOrAddChild(subject, QStringLiteral("etd:Nazwisko")), b.CleanText(person.Surname, 40));
    SetNodeText(GetOrAddChild(subject, QStringLiteral("etd:DataUrodzenia")), b.DateToIsoText(person.BirthDate));
}
