/*
 * Writes one PIT/O annex document for a person. The main return sets the schema prefix and system
 * code, and the amounts are sums over all of that person's PIT/O annexes under the same parent, so
 * one document carries what several annex sheets hold. Build writes both subjects and then the
 * summed positions in form order, calling writeDonationRows and writeChildRows for the repeated
 * rows, which are read annex by annex. The parent's form kind, taken from the low byte of its tag,
 * drops the spouse columns under a PIT-28 and allows the new technology positions only under a
 * PIT-36 or PIT-37.
 */
#include "PitO_XML_U.h"

#include "EDeklaracjeFabryka_U.h"
#include "FormKinds_U.h"
#include "PitOSeries_U.h"
#include "QvrReport.h"

using zen::xml::XmlElement;

// Registers this class as the annex document builder for the PIT/O form kind.
ZEN_REGISTER_EDEKLARACJA_BUILDER(FormKind::PITO, TEDeklaracjaRole::Annex, TPit_O_XML);

namespace {

using namespace cells::PITO;

// The facts of a cell of the form: its position number and decimals.
const cells::TCellFact& fact(const cells::TCellName& cell) { return CellFact(cells::PITO::CellFacts(), cell); }

// Turns the C-string element names into Latin-1 text.
QString L(const char* s) { return QString::fromLatin1(s); }

} // namespace

void TPit_O_XML::SetFormInfo()
{
    SchemaVersion = QStringLiteral("1-0E");
    // The main return decides the annex's schema (its prefix) and system code.
    const TQvrReport* parent = FormReport ? FormReport->ParentReport : nullptr;
    // The low byte of the parent's tag is its form kind. With no parent, no entry or an empty
    // prefix, the method returns with only the schema version set, leaving the form code and
    // variant unset too.
    const TAnnexKindInfo* entry = parent ? FindAnnexKind(parent->Tag & 0xFF, FormKind::PITO) : nullptr;
    if (!entry || entry->Prefix.isEmpty())
        return;
    const QString& prefix = entry->Prefix;
    SystemCode = entry->SystemCode;
    RootName = prefix + QStringLiteral(":Zalacznik_PIT_O");
    FormCode = QStringLiteral("PIT/O");
    FormVariant = QStringLiteral("22");
    ElementPrefix = prefix + QLatin1Char(':');
}

void TPit_O_XML::GetFileName(QString& name)
{
    name = QStringLiteral("PIT_O_ZA_") + QString::number(CellInt(kom_pitO_rok)) + QLatin1Char('_')
        + CellText(kom_pitO_imie_podatnik) + QLatin1Char('_') + CellText(kom_pitO_nazwisko_podatnik);
}

// Relies on FormReport and its parent report both being there.
int TPit_O_XML::parentKind() const { return FormReport->ParentReport->Tag & 0xFF; }

bool TPit_O_XML::underPit28() const { return parentKind() == FormKind::PIT28; }

// Each person's PIT/O annexes make one document of their own: its sums and
// rows come from that person's annexes only, so nothing is declared twice.
double TPit_O_XML::sum(const QString& cell) const
{
    const TQvrReport* parent = FormReport->ParentReport;
    // Sums the cell over the parent's PIT/O annexes for this annex's person.
    return parent->Annexes()->SumFloat(FormDisplayNames[FormKind::PITO], cell, FormReport->Person);
}

int TPit_O_XML::intSum(const QString& cell) const
{
    const TQvrReport* parent = FormReport->ParentReport;
    // The same sum as in sum, but over whole numbers, used for the count of children.
    return parent->Annexes()->SumInteger(FormDisplayNames[FormKind::PITO], cell, FormReport->Person);
}

QList<TQvrReport*> TPit_O_XML::pitOAnnexes() const
{
    QList<TQvrReport*> out;
    const TQvrAnnexList* list = FormReport->ParentReport->Annexes();
    for (int i = 0; i < list->Count(); ++i) {
        TQvrReport* annex = list->GetItem(i);
        // Person 0 takes every PIT/O annex of the parent; any other number takes only that
        // person's annexes, in the list's order.
        if ((annex->Tag & 0xFF) == FormKind::PITO && (FormReport->Person == 0 || annex->Person == FormReport->Person))
            out << annex;
    }
    return out;
}

void TPit_O_XML::Build()
{
    TEDeklaracja::Build();
    const bool pit28 = underPit28();
    // Decides the new technology positions below; a PIT-28 parent makes this false.
    const bool pit36or37 = parentKind() == FormKind::PIT36 || parentKind() == FormKind::PIT37;

    // Identity of both people, straight under the subject elements.
    auto subject = [this](const char* name, const char* role, const cells::TCellName& id, const cells::TCellName& firstName,
                          const cells::TCellName& surname, const cells::TCellName& birthDate) {
        XmlElement s = GetOrAddChild(RootElement, ElementPrefix + L(name));
        // The role goes through UTF-8, since "Małżonek" is not Latin-1.
        s.setAttribute(QStringLiteral("rola"), QString::fromUtf8(role));
        WritePersonIdentity(s, { CellText(id), CellText(firstName), CellText(surname), CellDate(birthDate) });
    };
    // Podmiot1 is always written.
    subject("Podmiot1", "Podatnik", kom_pitO_NIP_PESEL_podatnik, kom_pitO_imie_podatnik, kom_pitO_nazwisko_podatnik,
            kom_pitO_data_ur_podatnik);
    // The spouse is written only when the identifier, first name and surname are all filled; here
    // the identifier is not trimmed before the test.
    if (!CellText(kom_pitO_NIP_PESEL_malzonek).isEmpty() && !CellText(kom_pitO_imie_malzonek).isEmpty()
        && !CellText(kom_pitO_nazwisko_malzonek).isEmpty())
        subject("Podmiot2", "Małżonek", kom_pitO_NIP_PESEL_malzonek, kom_pitO_imie_malzonek, kom_pitO_nazwisko_malzonek,
                kom_pitO_data_ur_malzonek);

    XmlElement positions = GetOrAddChild(RootElement, ElementPrefix + QStringLiteral("PozycjeSzczegolowe"));
    auto element = [&](const char* name) { return ElementPrefix + L(name); };
    // The element of a cell's position, and a value written there with the
    // cell's decimals.
    auto position = [&](const cells::TCellName& cell) { return ElementPrefix + PositionElement(fact(cell)); };
    auto amount = [&](const cells::TCellName& cell, double value) {
        WriteDecimalNode(positions, position(cell), fact(cell).decimals, value);
    };
    auto summed = [&](const cells::TCellName& cell) { amount(cell, sum(cell)); };
    auto box = [&](const char* name, const cells::TCellName& cell) {
        if (CellBool(cell))
            GetOrAddChild(positions, element(name)).setText(QStringLiteral("1"));
    };

    // P_4 is written as 1, with no decimals, on every document.
    WriteDecimalNode(positions, element("P_4"), 0, 1);

    // Donations: each position only when its sum is above zero; the spouse's
    // not on a PIT-28, which has no spouse.
    struct TDonation {
        cells::TCellName cell;
        bool spouse;
    };
    constexpr TDonation donations[] = {
        { kom_pitO_darowizny_art26_podatnik, false },        { kom_pitO_darowizny_art26_malzonek, true },
        { kom_pitO_darowizny_kultu_podatnik, false },        { kom_pitO_darowizny_kultu_malzonek, true },
        { kom_pitO_darowizny_krwiodawstwa_podatnik, false }, { kom_pitO_darowizny_krwiodawstwa_malzonek, true },
        { kom_pitO_darowizny_podatnik, false },              { kom_pitO_darowizny_malzonek, true },
    };
    bool anyDonation = false;
    // A donation sum of zero or below leaves its position out: for example, sums of 0 and 150
    // write only the second.
    for (const TDonation& d : donations) {
        if (d.spouse && pit28)
            continue;
        const double value = sum(d.cell);
        if (value > 0) {
            amount(d.cell, value);
            anyDonation = true;
        }
    }
    // The donee rows go out only when at least one donation sum is above zero.
    if (anyDonation)
        writeDonationRows(positions);

    // A pair of positions: the taxpayer's, then the spouse's unless on a
    // PIT-28, which has no spouse column.
    auto pair = [&](const cells::TCellName& taxpayer, const cells::TCellName& spouse) {
        // Both are sums over the person's annexes and are written even when zero.
        summed(taxpayer);
        if (!pit28)
            summed(spouse);
    };
    // "Other" rows: the description of this annex, then the summed pair.
    auto other = [&](const cells::TCellName& kind, const cells::TCellName& taxpayer, const cells::TCellName& spouse) {
        const QString text = CellText(kind);
        // The description comes from this annex's cell, while the amounts are sums over all
        // annexes. An empty description drops the description and both amounts.
        if (text.isEmpty())
            return;
        SetNodeText(GetOrAddChild(positions, position(kind)), CleanText(text, 70));
        pair(taxpayer, spouse);
    };

    pair(kom_pitO_rehabilitacja_podatnik, kom_pitO_rehabilitacja_malzonek);
    pair(kom_pitO_zwrot_swiadczen_podatnik, kom_pitO_zwrot_swiadczen_malzonek);
    // The internet boxes: one position per person, the box's choice number
    // behind it.
    box("P_23_2", kom_pitO_internet_podatnik_rok_poprzedzajacy);
    box("P_23_1", kom_pitO_internet_podatnik_rok_ubiegly);
    summed(kom_pitO_internet_podatnik);
    if (!pit28) {
        box("P_24_1", kom_pitO_internet_malzonek_rok_ubiegly);
        box("P_24_2", kom_pitO_internet_malzonek_rok_poprzedzajacy);
        summed(kom_pitO_internet_malzonek);
    }
    // Both people's new technology sums are written; this test never holds under a PIT-28, so the
    // spouse's needs no separate check.
    if (pit36or37) {
        summed(kom_pitO_nowe_technologie_podatnik);
        summed(kom_pitO_nowe_technologie_malzonek);
    }
    pair(kom_pitO_IKZE_podatnik, kom_pitO_IKZE_malzonek);
    other(kom_pitO_inne_rodzaj, kom_pitO_inne_podatnik, kom_pitO_inne_malzonek);
    pair(kom_pitO_razem_od_dochodu_podatnik, kom_pitO_razem_od_dochodu_malzonek);
    pair(kom_pitO_uczniowie_podatnik, kom_pitO_uczniowie_malzonek);
    pair(kom_pitO_ub_spoleczne_podatnik, kom_pitO_ub_spoleczne_malzonek);

    // The child relief: totals when children are counted, rows whenever the
    // return can carry them. The relief due per person has positions of its
    // own beside the count.
    if (!pit28 && sum(kom_pitO_dzieci_ile) > 0) {
        // The count is the integer sum of the children counts. The test above uses the float sum,
        // so a total of zero writes none of these positions.
        WriteIntNode(positions, position(kom_pitO_dzieci_ile), intSum(kom_pitO_dzieci_ile));
        auto perChild = [&](int parent) {
            // Adds one parent's relief due over every child slot of every summed annex. Index 0
            // goes to P_40A, before the taxpayer's relief, and index 1 goes to P_40B, before the
            // spouse's.
            double total = 0;
            for (const TChildCells& child : Children)
                total += sum(child.Parents[size_t(parent)].ReliefDue);
            return total;
        };
        WriteDecimalNode(positions, element("P_40A"), 2, perChild(0));
        summed(kom_pitO_dzieci_podatnik);
        WriteDecimalNode(positions, element("P_40B"), 2, perChild(1));
        summed(kom_pitO_dzieci_malzonek);
    }
    // Child rows are written under any parent except a PIT-28, even when the count above is zero.
    if (!pit28)
        writeChildRows(positions);

    pair(kom_pitO_ulga_art27_podatnik, kom_pitO_ulga_art27_malzonek);
    other(kom_pitO_inne_pod_rodzaj, kom_pitO_inne_pod_podatnik, kom_pitO_inne_pod_malzonek);
    // The last pair, written like the others after the other deduction from tax.
    pair(kom_pitO_rzaem_od_podatku_podatnik, kom_pitO_rzaem_od_podatku_malzonek);
}

void TPit_O_XML::writeDonationRows(XmlElement positions)
{
    // PIT-28 is checked again so that each row's spouse amount can be left out.
    const bool pit28 = underPit28();
    // The row's elements are P_D<n>, n the cell's number within the row.
    auto element = [this](const cells::TCellName& cell) { return ElementPrefix + PositionElement(fact(cell), QStringLiteral("P_D")); };
    for (TQvrReport* annex : pitOAnnexes()) {
        for (const TDoneeCells& donee : Donees) {
            auto text = [&](const cells::TCellName& cell) { return Cell(annex, cell)->GetValueAsString(); };
            // A donee needs a name, country and town, and at least one non-zero amount: 0 and 0
            // skip the row, while 0 and 50 write both amounts.
            if (text(donee.Name).isEmpty() || text(donee.Country).isEmpty() || text(donee.Town).isEmpty())
                continue;
            const double taxpayer = Cell(annex, donee.TaxpayerAmount)->GetValueAsFloat();
            const double spouse = Cell(annex, donee.SpouseAmount)->GetValueAsFloat();
            if (taxpayer == 0 && spouse == 0)
                continue;
            // Each kept donee gets its own P_D row element, marked with typ="G".
            XmlElement row = GetOrAddChild(positions, ElementPrefix + QStringLiteral("P_D"), true);
            row.setAttribute(QStringLiteral("typ"), QStringLiteral("G"));
            auto put = [&](const cells::TCellName& cell, const QString& value) {
                SetNodeText(GetOrAddChild(row, element(cell)), value);
            };
            put(donee.Name, CleanText(text(donee.Name), 70));
            // The country code is written as it is, with no CleanText limit.
            put(donee.CountryCode, text(donee.CountryCode));
            put(donee.Town, CleanText(text(donee.Town), 56));
            const struct {
                cells::TCellName cell;
                int max;
            } optional[] = { { donee.Street, 65 }, { donee.House, 9 }, { donee.Flat, 10 }, { donee.PostalCode, 8 },
                             { donee.PostOffice, 56 } };
            // Each optional address part is written only when filled, cleaned with its own limit.
            for (const auto& o : optional)
                if (!text(o.cell).isEmpty())
                    put(o.cell, CleanText(text(o.cell), o.max));
            WriteDecimalNode(row, element(donee.TaxpayerAmount), fact(donee.TaxpayerAmount).decimals, taxpayer);
            // Under a PIT-28, the spouse amount is left out even when it is non-zero.
            if (!pit28)
                WriteDecimalNode(row, element(donee.SpouseAmount), fact(donee.SpouseAmount).decimals, spouse);
        }
    }
}

void TPit_O_XML::writeChildRows(XmlElement positions)
{
    // The row's elements are P_E<n>, n the cell's number within the row.
    auto element = [this](const cells::TCellName& cell) { return ElementPrefix + PositionElement(fact(cell), QStringLiteral("P_E")); };
    for (TQvrReport* annex : pitOAnnexes()) {
        for (const TChildCells& child : Children) {
            auto text = [&](const cells::TCellName& cell) { return Cell(annex, cell)->GetValueAsString(); };
            const QString pesel = text(child.Pesel);
            // A child with a PESEL is kept. Without one, the child needs a first name, surname and
            // birth date: for example, a name with no surname is skipped.
            if (pesel.isEmpty() && (text(child.FirstName).isEmpty() || text(child.Surname).isEmpty() || text(child.BirthDate).isEmpty()))
                continue;
            XmlElement row = GetOrAddChild(positions, ElementPrefix + QStringLiteral("P_E"), true);
            row.setAttribute(QStringLiteral("typ"), QStringLiteral("G"));
            // The PESEL alone identifies the child; names and the birth date are written only when
            // it is missing.
            if (!pesel.isEmpty()) {
                SetNodeText(GetOrAddChild(row, element(child.Pesel)), CleanText(pesel, 11));
            } else {
                SetNodeText(GetOrAddChild(row, element(child.FirstName)), CleanText(text(child.FirstName), 30));
                SetNodeText(GetOrAddChild(row, element(child.Surname)), CleanText(text(child.Surname), 40));
                const double born = Cell(annex, child.BirthDate)->GetValueAsDate();
                // The birth date cell's date value is written as ISO text.
                SetNodeText(GetOrAddChild(row, element(child.BirthDate)), DateToIsoText(born));
            }
            // One part per parent: the whole year, or the months ticked (the
            // year's element with the month's number behind it).
            for (const TChildParentCells& parent : child.Parents) {
                const bool wholeYear = Cell(annex, parent.WholeYear)->GetValueAsBoolean();
                bool months[12];
                bool any = wholeYear;
                for (size_t m = 0; m < 12; ++m) {
                    months[m] = Cell(annex, parent.Months[m])->GetValueAsBoolean();
                    any = any || months[m];
                }
                // A parent with neither the whole year nor any month ticked is left out, its
                // relief due included.
                if (!any)
                    continue;
                const QString yearElement = element(parent.WholeYear);
                // The whole year writes 1 in the year's element and no months. Otherwise all
                // twelve month elements, such as the year's element with "_3", are written, ticked
                // or not.
                if (wholeYear) {
                    GetOrAddChild(row, yearElement).setText(QStringLiteral("1"));
                } else {
                    for (size_t m = 0; m < 12; ++m)
                        WriteBoolNode(row, yearElement + QStringLiteral("_%1").arg(m + 1), months[m], false);
                }
                WriteDecimalNode(row, element(parent.ReliefDue), fact(parent.ReliefDue).decimals,
                                 Cell(annex, parent.ReliefDue)->GetValueAsFloat());
            }
            // Every child row ends with P_E9 set to 1.
            WriteIntNode(row, ElementPrefix + QStringLiteral("P_E9"), 1);
        }
    }
}
