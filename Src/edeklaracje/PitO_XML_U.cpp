#include "PitO_XML_U.h"

#include "EDeklaracjeFabryka_U.h"
#include "FormKinds_U.h"
#include "QvrReport.h"

using zen::xml::XmlElement;

ZEN_REGISTER_EDEKLARACJA_BUILDER(FormKind::PITO, TEDeklaracjaRole::Annex, TPit_O_XML);

namespace {

const char* const Months[] = { "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII" };

QString L(const char* s) { return QString::fromLatin1(s); }

} // namespace

void TPit_O_XML::SetFormInfo()
{
    SchemaVersion = QStringLiteral("1-0E");
    // The main return decides the annex's schema (its prefix) and system code.
    const TQvrReport* parent = FormReport ? FormReport->ParentReport : nullptr;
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
    name = QStringLiteral("PIT_O_ZA_") + QString::number(CellInt(QStringLiteral("kom_pitO_rok"))) + QLatin1Char('_')
        + CellText(QStringLiteral("kom_pitO_imie_podatnik")) + QLatin1Char('_')
        + CellText(QStringLiteral("kom_pitO_nazwisko_podatnik"));
}

int TPit_O_XML::parentKind() const { return FormReport->ParentReport->Tag & 0xFF; }

bool TPit_O_XML::underPit28() const { return parentKind() == FormKind::PIT28; }

double TPit_O_XML::sum(const QString& cell) const
{
    const TQvrReport* parent = FormReport->ParentReport;
    return parent->Annexes()->SumFloat(FormDisplayNames[FormKind::PITO], cell, parent->Person);
}

int TPit_O_XML::intSum(const QString& cell) const
{
    const TQvrReport* parent = FormReport->ParentReport;
    return parent->Annexes()->SumInteger(FormDisplayNames[FormKind::PITO], cell, parent->Person);
}

QList<TQvrReport*> TPit_O_XML::pitOAnnexes() const
{
    QList<TQvrReport*> out;
    const TQvrAnnexList* list = FormReport->ParentReport->Annexes();
    for (int i = 0; i < list->Count(); ++i)
        if ((list->GetItem(i)->Tag & 0xFF) == FormKind::PITO)
            out << list->GetItem(i);
    return out;
}

void TPit_O_XML::Build()
{
    TEDeklaracja::Build();
    const bool pit28 = underPit28();
    const bool pit36or37 = parentKind() == FormKind::PIT36 || parentKind() == FormKind::PIT37;

    // Identity of both people, straight under the subject elements.
    auto subject = [this](const char* name, const char* role, const char* suffix) {
        XmlElement s = GetOrAddChild(RootElement, ElementPrefix + L(name));
        s.setAttribute(QStringLiteral("rola"), QString::fromUtf8(role));
        auto cell = [&](const char* field) { return QStringLiteral("kom_pitO_") + L(field) + L(suffix); };
        WritePersonIdentity(s, { CellText(cell("NIP_PESEL")), CellText(cell("imie")), CellText(cell("nazwisko")),
                                 CellDate(cell("data_ur")) });
    };
    subject("Podmiot1", "Podatnik", "_podatnik");
    if (!CellText(QStringLiteral("kom_pitO_NIP_PESEL_malzonek")).isEmpty()
        && !CellText(QStringLiteral("kom_pitO_imie_malzonek")).isEmpty()
        && !CellText(QStringLiteral("kom_pitO_nazwisko_malzonek")).isEmpty())
        subject("Podmiot2", "Małżonek", "_malzonek");

    XmlElement positions = GetOrAddChild(RootElement, ElementPrefix + QStringLiteral("PozycjeSzczegolowe"));
    auto element = [&](const char* name) { return ElementPrefix + L(name); };
    auto amount = [&](const char* name, double value) { WriteDecimalNode(positions, element(name), 2, value); };
    auto summed = [&](const char* name, const QString& cell) { amount(name, sum(cell)); };
    auto box = [&](const char* name, const char* cell) {
        if (CellBool(L(cell)))
            GetOrAddChild(positions, element(name)).setText(QStringLiteral("1"));
    };

    WriteDecimalNode(positions, element("P_4"), 0, 1);

    // Donations: each position only when its sum is above zero; the spouse's
    // not on a PIT-28, which has no spouse.
    struct TDonation {
        const char* element;
        const char* cell;
        bool spouse;
    };
    const TDonation donations[] = {
        { "P_11", "kom_pitO_darowizny_art26_podatnik", false },   { "P_12", "kom_pitO_darowizny_art26_malzonek", true },
        { "P_13", "kom_pitO_darowizny_kultu_podatnik", false },   { "P_14", "kom_pitO_darowizny_kultu_malzonek", true },
        { "P_15", "kom_pitO_darowizny_krwiodawstwa_podatnik", false },
        { "P_16", "kom_pitO_darowizny_krwiodawstwa_malzonek", true },
        { "P_17", "kom_pitO_darowizny_podatnik", false },         { "P_18", "kom_pitO_darowizny_malzonek", true },
    };
    bool anyDonation = false;
    for (const TDonation& d : donations) {
        if (d.spouse && pit28)
            continue;
        const double value = sum(L(d.cell));
        if (value > 0) {
            amount(d.element, value);
            anyDonation = true;
        }
    }
    if (anyDonation)
        writeDonationRows(positions);

    // A pair of positions: the taxpayer's, then the spouse's unless on a
    // PIT-28, which has no spouse column.
    auto pair = [&](const char* taxpayer, const char* spouse, const QString& stem) {
        summed(taxpayer, stem + QStringLiteral("_podatnik"));
        if (!pit28)
            summed(spouse, stem + QStringLiteral("_malzonek"));
    };
    // "Other" rows: the description of this annex, then the summed pair.
    auto other = [&](const char* textElement, const char* taxpayer, const char* spouse, const char* stem) {
        const QString kind = CellText(QStringLiteral("kom_pitO_%1_rodzaj").arg(L(stem)));
        if (kind.isEmpty())
            return;
        SetNodeText(GetOrAddChild(positions, element(textElement)), CleanText(kind, 70));
        pair(taxpayer, spouse, QStringLiteral("kom_pitO_%1").arg(L(stem)));
    };

    pair("P_19", "P_20", QStringLiteral("kom_pitO_rehabilitacja"));
    pair("P_21", "P_22", QStringLiteral("kom_pitO_zwrot_swiadczen"));
    box("P_23_2", "kom_pitO_internet_podatnik_rok_poprzedzajacy");
    box("P_23_1", "kom_pitO_internet_podatnik_rok_ubiegly");
    summed("P_25", QStringLiteral("kom_pitO_internet_podatnik"));
    if (!pit28) {
        box("P_24_1", "kom_pitO_internet_malzonek_rok_ubiegly");
        box("P_24_2", "kom_pitO_internet_malzonek_rok_poprzedzajacy");
        summed("P_26", QStringLiteral("kom_pitO_internet_malzonek"));
    }
    if (pit36or37) {
        summed("P_27", QStringLiteral("kom_pitO_nowe_technologie_podatnik"));
        summed("P_28", QStringLiteral("kom_pitO_nowe_technologie_malzonek"));
    }
    pair("P_29", "P_30", QStringLiteral("kom_pitO_IKZE"));
    other("P_31", "P_32", "P_33", "inne");
    pair("P_34", "P_35", QStringLiteral("kom_pitO_razem_od_dochodu"));
    pair("P_36", "P_37", QStringLiteral("kom_pitO_uczniowie"));
    pair("P_38", "P_39", QStringLiteral("kom_pitO_ub_spoleczne"));

    // The child relief: totals when children are counted, rows whenever the
    // return can carry them.
    if (!pit28 && sum(QStringLiteral("kom_pitO_dzieci_ile")) > 0) {
        WriteIntNode(positions, element("P_40"), intSum(QStringLiteral("kom_pitO_dzieci_ile")));
        auto perChild = [&](const char* who) {
            double total = 0;
            for (int n = 1; n <= 6; ++n)
                total += sum(QStringLiteral("kom_pitO_przyslugujace_odliczenie_%1%2").arg(L(who)).arg(n));
            return total;
        };
        amount("P_40A", perChild("podatnik"));
        summed("P_41", QStringLiteral("kom_pitO_dzieci_podatnik"));
        amount("P_40B", perChild("malzonek"));
        summed("P_42", QStringLiteral("kom_pitO_dzieci_malzonek"));
    }
    if (!pit28)
        writeChildRows(positions);

    pair("P_43", "P_44", QStringLiteral("kom_pitO_ulga_art27"));
    other("P_45", "P_46", "P_47", "inne_pod");
    pair("P_48", "P_49", QStringLiteral("kom_pitO_rzaem_od_podatku"));
}

void TPit_O_XML::writeDonationRows(XmlElement positions)
{
    const bool pit28 = underPit28();
    for (TQvrReport* annex : pitOAnnexes()) {
        for (int n = 1; n <= 5; ++n) {
            auto cell = [&](const char* field) { return Cell(annex, QStringLiteral("kom_pitO_%1_darowizna%2").arg(L(field)).arg(n)); };
            auto text = [&](const char* field) { return cell(field)->GetValueAsString(); };
            if (text("nazwa").isEmpty() || text("kraj").isEmpty() || text("miejscowosc").isEmpty())
                continue;
            const double taxpayer = cell("kwota_podatnik")->GetValueAsFloat();
            const double spouse = cell("kwota_malzonek")->GetValueAsFloat();
            if (taxpayer == 0 && spouse == 0)
                continue;
            XmlElement row = GetOrAddChild(positions, ElementPrefix + QStringLiteral("P_D"), true);
            row.setAttribute(QStringLiteral("typ"), QStringLiteral("G"));
            auto put = [&](const char* name, const QString& value) {
                SetNodeText(GetOrAddChild(row, ElementPrefix + L(name)), value);
            };
            put("P_D1", CleanText(text("nazwa"), 70));
            put("P_D3", text("kod_kraju"));
            put("P_D4", CleanText(text("miejscowosc"), 56));
            const struct {
                const char* element;
                const char* field;
                int max;
            } optional[] = { { "P_D5", "ulica", 65 }, { "P_D6", "nr_domu", 9 }, { "P_D7", "nr_lokalu", 10 },
                             { "P_D8", "kod_poczt", 8 }, { "P_D9", "poczta", 56 } };
            for (const auto& o : optional)
                if (!text(o.field).isEmpty())
                    put(o.element, CleanText(text(o.field), o.max));
            WriteDecimalNode(row, ElementPrefix + QStringLiteral("P_D10"), 2, taxpayer);
            if (!pit28)
                WriteDecimalNode(row, ElementPrefix + QStringLiteral("P_D11"), 2, spouse);
        }
    }
}

void TPit_O_XML::writeChildRows(XmlElement positions)
{
    for (TQvrReport* annex : pitOAnnexes()) {
        for (int n = 1; n <= 6; ++n) {
            auto text = [&](const char* field) {
                return Cell(annex, QStringLiteral("kom_pitO_%1_dziecko%2").arg(L(field)).arg(n))->GetValueAsString();
            };
            const QString pesel = text("pesel");
            if (pesel.isEmpty() && (text("imie").isEmpty() || text("nazwisko").isEmpty() || text("data_ur").isEmpty()))
                continue;
            XmlElement row = GetOrAddChild(positions, ElementPrefix + QStringLiteral("P_E"), true);
            row.setAttribute(QStringLiteral("typ"), QStringLiteral("G"));
            auto name = [&](const QString& local) { return ElementPrefix + local; };
            if (!pesel.isEmpty()) {
                SetNodeText(GetOrAddChild(row, name(QStringLiteral("P_E1"))), CleanText(pesel, 11));
            } else {
                SetNodeText(GetOrAddChild(row, name(QStringLiteral("P_E2"))), CleanText(text("imie"), 30));
                SetNodeText(GetOrAddChild(row, name(QStringLiteral("P_E3"))), CleanText(text("nazwisko"), 40));
                const double born = Cell(annex, QStringLiteral("kom_pitO_data_ur_dziecko%1").arg(n))->GetValueAsDate();
                SetNodeText(GetOrAddChild(row, name(QStringLiteral("P_E4"))), DateToIsoText(born));
            }
            // One part per parent: the whole year, or the months ticked.
            auto part = [&](const QString& who, const QString& yearElement, const QString& amountElement) {
                const bool wholeYear = Cell(annex, QStringLiteral("cb_caly_rok_%1_dziecko%2").arg(who).arg(n))->GetValueAsBoolean();
                bool months[12];
                bool any = wholeYear;
                for (int m = 0; m < 12; ++m) {
                    months[m] = Cell(annex, QStringLiteral("cb_mc_%1_%2_dziecko%3").arg(L(Months[m]), who).arg(n))->GetValueAsBoolean();
                    any = any || months[m];
                }
                if (!any)
                    return;
                if (wholeYear) {
                    GetOrAddChild(row, name(yearElement)).setText(QStringLiteral("1"));
                } else {
                    for (int m = 0; m < 12; ++m)
                        WriteBoolNode(row, name(yearElement + QStringLiteral("_%1").arg(m + 1)), months[m], false);
                }
                WriteDecimalNode(row, name(amountElement), 2,
                                 Cell(annex, QStringLiteral("kom_pitO_przyslugujace_odliczenie_%1%2").arg(who).arg(n))->GetValueAsFloat());
            };
            part(QStringLiteral("podatnik"), QStringLiteral("P_E5"), QStringLiteral("P_E7"));
            part(QStringLiteral("malzonek"), QStringLiteral("P_E6"), QStringLiteral("P_E8"));
            WriteIntNode(row, name(QStringLiteral("P_E9")), 1);
        }
    }
}
