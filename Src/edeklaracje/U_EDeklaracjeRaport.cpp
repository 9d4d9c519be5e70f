// The parts of the builder base that read the form report: cells, the annex
// documents and the store of the finished document.
#include "EDeklaracjeFabryka_U.h"
#include "EDeklaracjeMagazyn_U.h"
#include "EDeklaracjeRaporty_U.h"
#include "FormKinds_U.h"
#include "KreatorDane_U.h"
#include "QvrReport.h"
#include "U_EDeklaracje.h"
#include "Validators_U.h"

#include <QSqlRecord>
#include <QVariant>

using zen::xml::XmlElement;

// The typed getters dereference FindCell's result on FormReport; the static overload reads any
// report.
TQvrCustomCell* TEDeklaracja::Cell(const TQvrReport* report, const QString& name) { return report->FindCell(name); }
TQvrCustomCell* TEDeklaracja::Cell(const QString& name) const { return FormReport->FindCell(name); }
bool TEDeklaracja::CellBool(const QString& name) const { return Cell(name)->GetValueAsBoolean(); }
double TEDeklaracja::CellFloat(const QString& name) const { return Cell(name)->GetValueAsFloat(); }
int TEDeklaracja::CellInt(const QString& name) const { return Cell(name)->GetValueAsInteger(); }
QString TEDeklaracja::CellText(const QString& name) const { return Cell(name)->GetValueAsString(); }
double TEDeklaracja::CellDate(const QString& name) const { return Cell(name)->GetValueAsDate(); }

void TEDeklaracja::BuildAnnexes(XmlElement annexes, TQvrReport* mainReport)
{
    TQvrAnnexList* list = mainReport->Annexes();
    // The low byte of Tag holds the form kind. The outer loop follows the main form's annex kinds
    // and the inner one the report's list. Documents therefore come in kind order and, within a
    // kind, in list order: a list holding kinds B then A, with A first for the form, writes A's
    // document first.
    for (const TAnnexKindInfo& entry : FormKindInfo(mainReport->Tag & 0xFF).Annexes) {
        const TFormKind kind = entry.Kind;
        for (int i = 0; i < list->Count(); ++i) {
            TQvrReport* annex = list->GetItem(i);
            if ((annex->Tag & 0xFF) != kind)
                continue;
            // One PIT/O document stands for all PIT/O annexes: it is made for
            // the annex numbered 0 and gathers the others itself.
            if (kind == FormKind::PITO && annex->AnnexNumber != 0)
                continue;
            AppendAnnex(annexes, annex);
        }
    }
}

// Passing `annexes` as the host makes the annex builder's CreateFrame put its root into this
// document.
void TEDeklaracja::AppendAnnex(XmlElement annexes, TQvrReport* annex)
{
    // The annex builder writes its root straight under Zalaczniki; it is freed
    // on leaving, also when Build throws.
    std::unique_ptr<TEDeklaracja> builder = CreateAnnexBuilder(annex, WizardData, annexes);
    // The main return counts its annexes itself: a document without one of
    // them would declare an annex it does not carry, so nothing is made.
    if (!builder)
        throw EEDeklaracjaBuildError(MissingAnnexBuilderMessage(annex->ReportName));
    // An annex document is never marked a correction, whatever the main return is.
    builder->IsCorrection = false;
    builder->Build();
}

void TEDeklaracja::SaveToStore(const TEDeklaracjaStoredValues& values)
{
    TKreatorDaneNode* global = WizardData->GetGlobalNode();
    // The filer's columns are read from the global wizard node under mal_ for a spouse and pod_
    // otherwise.
    const QString p = values.FilerIsSpouse ? QStringLiteral("mal_") : QStringLiteral("pod_");

    TEDeklaracjaKey key;
    key.FirstName = values.FirstName;
    key.Surname = values.Surname;
    key.PeselNip = values.PeselNip;
    key.EmployerName = values.EmployerName;
    key.EmployerNip = values.EmployerNip;
    key.FormName = values.FormName;
    key.IsCorrection = IsCorrection;

    TEDeklaracjaPersonColumns person;
    person.FirstName = global->GetString(p + QStringLiteral("Imie1"));
    person.Surname = global->GetString(p + QStringLiteral("Nazwisko"));
    person.BirthDate = DateToIsoText(DateTimeToSerial(global->GetDate(p + QStringLiteral("dataur"))));
    person.PeselNip = global->GetString(p + QStringLiteral("PESEL_NIP"));
    // The spouse's key wins; next, an employer NIP that is not blank selects prac_DBID; otherwise
    // the taxpayer's key is used.
    const QString dbIdKey = values.FilerIsSpouse         ? QStringLiteral("mal_DBID")
        : !values.EmployerNip.trimmed().isEmpty() ? QStringLiteral("prac_DBID")
                                                  : QStringLiteral("pod_DBID");
    bool ok = false;
    // A missing or non-numeric DBID becomes -1.
    const int dbId = global->GetString(dbIdKey).trimmed().toInt(&ok);
    person.TaxpayerDbId = ok ? dbId : -1;
    person.EmployerName = values.EmployerName;
    person.EmployerNip = values.EmployerNip;

    TEDeklaracjaDocumentColumns columns;
    columns.FormName = values.FormName;
    columns.Document = DocumentText();
    columns.TaxOffice = values.TaxOffice;
    columns.IsCorrection = IsCorrection;
    // The main report's text and each annex's text, joined by AnnexTextSeparator, are what
    // LoadStoredEDeklaracja splits back apart.
    columns.Report = StoredReportText(*FormReport);
    QStringList annexTexts;
    TQvrAnnexList* list = FormReport->Annexes();
    for (int i = 0; i < list->Count(); ++i)
        annexTexts << StoredReportText(*list->GetItem(i));
    columns.Annexes = annexTexts.join(AnnexTextSeparator);
    columns.Krs = values.Krs;
    columns.Amount1Percent = values.Amount1Percent;
    columns.AuthorisationAmount = values.AuthorisationAmount;

    TEDeklaracjeMagazyn store(Database());
    // The last argument tells the store whether a list of results is being collected.
    const TStoreResult result = store.Store(key, person, values.FilerIsSpouse, columns, ResultList != nullptr);
    // A failure throws before StoredRowId is set, so it keeps its earlier value.
    if (result.Outcome == TStoreOutcome::Failed)
        throw EEDeklaracjaStoreError(result.Error.toStdString());
    StoredRowId = result.RowId;

    const QString& formName = values.FormName;
    switch (result.Outcome) {
    case TStoreOutcome::Added:
        // With a result list only the outcome word is recorded; otherwise the user is told in a
        // message.
        if (ResultList)
            ResultList->append(QStringLiteral("ADD"));
        else
            ShowInformation(QStringLiteral("e-Deklaracja została utworzona: ") + formName + QStringLiteral(" dla ")
                                + result.DisplayName,
                            1);
        break;
    case TStoreOutcome::Existing:
        ResultList->append(QStringLiteral("EXIST"));
        break;
    case TStoreOutcome::Refused:
        ShowInformation(QStringLiteral("e-Deklaracja  ") + formName + QStringLiteral(" dla ") + result.DisplayName
                            + QStringLiteral("  NIE została utworzona.\r\n\r\n"
                                             "Istnieje już formularz o tej samej nazwie wysłany do Urzędu Skarbowego.\r\n\r\n"
                                             "Aby ponownie utworzyć e-Deklarację usuń najpierw już istniejącą."),
                        1);
        break;
    case TStoreOutcome::Replaced:
        ShowInformation(QStringLiteral("e-Deklaracja została zastąpiona: ") + formName + QStringLiteral(" dla ")
                            + result.DisplayName,
                        1);
        break;
    // Failed has already thrown above.
    case TStoreOutcome::Failed:
        break;
    }
}

// A null main text fails at once, and an empty DANE_ZAL succeeds with no annexes. The first annex
// piece that does not decode ends the load with false, keeping the annexes added before it. Any
// exception also gives false.
bool LoadStoredEDeklaracja(TQvrReport* report, const QSqlRecord& row)
{
    try {
        const QString main = ReportTextOfStored(row.value(QStringLiteral("DANE")).toString());
        if (main.isNull())
            return false;
        report->SetScript(main);
        const QString annexes = row.value(QStringLiteral("DANE_ZAL")).toString();
        if (annexes.isEmpty())
            return true;
        QStringList pieces;
        SplitByString(annexes, AnnexTextSeparator, pieces);
        for (const QString& piece : pieces) {
            const QString text = ReportTextOfStored(piece);
            if (text.isNull())
                return false;
            // Each annex gets its own report, whose ownership passes to the main report's annex
            // list.
            auto annex = std::make_unique<TQvrReport>();
            annex->SetScript(text);
            report->Annexes()->Add(std::move(annex));
        }
        return true;
    } catch (...) {
        return false;
    }
}
