#include "QvrCalcDataBaza_U.h"

#include "KreatorDane_U.h"
#include "ProgramServices_U.h"
#include "QvrCustomCell.h"
#include "QvrReport.h"

#include <optional>

namespace {

QString formKeyPart(const TQvrReport& report)
{
    return report.ReportName + QLatin1Char('_') + QString::number(report.Person) + QLatin1Char('_')
        + QString::number(report.AnnexNumber);
}

QString sanitised(QString key)
{
    for (QChar& ch : key) {
        const char16_t c = ch.unicode();
        const bool keep = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        if (!keep)
            ch = QLatin1Char('_');
    }
    return key;
}

QString rawKey(const TQvrReport& report)
{
    if (report.ParentReport)
        return rawKey(*report.ParentReport) + QStringLiteral("_zal_") + formKeyPart(report);
    return formKeyPart(report);
}

QString extName(const TQvrCustomCell& cell) { return cell.Name() + QStringLiteral("_EXT"); }

} // namespace

TKreatorDane* CalcStore(const TQvrReport& report) { return dynamic_cast<TKreatorDane*>(report.ReportHost()); }

IFormPreview* CalcPreview(const TQvrReport& report)
{
    const TKreatorDane* store = CalcStore(report);
    return store ? store->FormPreview() : nullptr;
}

const TOpcjeProgramu& CalcOptions(const TQvrReport& report)
{
    static const TOpcjeProgramu defaults;
    const TKreatorDane* store = CalcStore(report);
    return store ? store->Services().Options : defaults;
}

void TQvrCalcDataBaza::Print(TQvrReport&) {}

void TQvrCalcDataBaza::CalcData(TQvrReport&, TQvrCustomCell*) {}

void TQvrCalcDataBaza::CalcDataExtended(TQvrReport&, TQvrCustomCell*) {}

QString TQvrCalcDataBaza::GetFormKey(const TQvrReport& report, bool withoutMainForm)
{
    return sanitised(withoutMainForm ? formKeyPart(report) : rawKey(report));
}

void TQvrCalcDataBaza::LoadData(TQvrReport& report)
{
    TKreatorDane* store = CalcStore(report);
    if (!store)
        return;
    // A form stored before it became an annex of this main form (or by an
    // older set) sits under its short key; the next save moves it. A form
    // stored under neither reads (and so makes) the node of its full key,
    // never an empty one under its short key that the set would carry.
    QString key = GetFormKey(report, false);
    if (!store->HasStepNode(key)) {
        const QString shortKey = GetFormKey(report, true);
        if (store->HasStepNode(shortKey))
            key = shortKey;
    }

    const QList<TQvrCustomCell*> cells = report.CellList();
    // The form's keys are found through one table of the node's children.
    std::optional<TKreatorDaneNode::TKeyTable> keys;
    TKreatorDaneNode* node = nullptr;
    for (TQvrCustomCell* cell : cells) {
        if (cell->CellType != etEditable)
            continue;
        if (!node) {
            node = store->GetStepNode(key);
            keys.emplace(*node);
        }
        const QString name = cell->Name();
        switch (cell->ValueKind) {
        case TQvrValueKind::CheckBox: cell->SetValueAsBoolean(node->GetBool(name)); break;
        case TQvrValueKind::Date: cell->SetValueAsDate(DateTimeToSerial(node->GetDate(name))); break;
        case TQvrValueKind::Float:
        case TQvrValueKind::Money: cell->SetValueAsFloat(node->GetFloat(name)); break;
        case TQvrValueKind::Integer: cell->SetValueAsInteger(node->GetInt(name)); break;
        case TQvrValueKind::String: cell->SetValueAsString(node->GetString(name)); break;
        default: break;
        }
        const QString ext = node->GetString(extName(*cell));
        cell->CellValueExt = ext.isEmpty() ? QStringList() : ext.split(QStringLiteral("\r\n"));
    }
}

void TQvrCalcDataBaza::SaveData(TQvrReport& report)
{
    TKreatorDane* store = CalcStore(report);
    if (!store)
        return;
    const QString key = GetFormKey(report, false);
    const QList<TQvrCustomCell*> cells = report.CellList();
    // The form's keys are found through one table of the node's children.
    std::optional<TKreatorDaneNode::TKeyTable> keys;
    TKreatorDaneNode* node = nullptr;
    for (TQvrCustomCell* cell : cells) {
        if (cell->CellType != etEditable)
            continue;
        if (!node) {
            node = store->GetStepNode(key);
            keys.emplace(*node);
        }
        const QString name = cell->Name();
        // An unticked box and a zero are kept as the empty value, which
        // loads the same and which a saved set leaves out.
        switch (cell->ValueKind) {
        case TQvrValueKind::CheckBox:
            if (cell->GetRealAsBoolean())
                node->SetBool(name, true);
            else
                node->SetString(name, QString());
            break;
        case TQvrValueKind::Date:
            if (cell->GetRealAsDate() != 0)
                node->SetDate(name, SerialToDateTime(cell->GetRealAsDate()));
            else
                node->SetString(name, QString());
            break;
        case TQvrValueKind::Float:
        case TQvrValueKind::Money:
            if (cell->GetRealAsFloat() != 0)
                node->SetFloat(name, cell->GetRealAsFloat());
            else
                node->SetString(name, QString());
            break;
        case TQvrValueKind::Integer:
            if (cell->GetRealAsInteger() != 0)
                node->SetInt(name, cell->GetRealAsInteger());
            else
                node->SetString(name, QString());
            break;
        case TQvrValueKind::String: node->SetString(name, cell->GetRealAsString()); break;
        default: break;
        }
        node->SetString(extName(*cell), cell->CellValueExt.join(QStringLiteral("\r\n")).trimmed());
    }
}
