/*
 * Searches prepared preview pages for a text, one visible view at a time, resuming just after the
 * last hit. The position of the last hit is kept as a page number and an index among that page's
 * visible views. ViewText supplies the text each view is searched by.
 */
#include "QvrPageSearch.h"

#include "QvrCustomCell.h"

#include <QRegularExpression>
#include <algorithm>

QString TQvrPageSearch::ViewText(const TfrxView* v)
{
    // The cell case is tested before the memo case because a cell is also a memo view. Its caption
    // is searched without style tags, and its value is added on a new line unless it is a footer,
    // a check box or hidden.
    if (auto* cell = dynamic_cast<const TQvrCustomCell*>(v)) {
        QString t = cell->CellText;
        t.remove(QRegularExpression(QStringLiteral("</s[^>]*>")));
        if (cell->ValueKind != TQvrValueKind::Footer && cell->ValueKind != TQvrValueKind::CheckBox && !cell->HideValue)
            t += QLatin1Char('\n') + cell->GetDisplayText();
        return t;
    }
    if (auto* memo = dynamic_cast<const TfrxCustomMemoView*>(v))
        return memo->Text;
    if (auto* rich = dynamic_cast<const TfrxRichView*>(v))
        return rich->PlainText();
    return QString();
}

void TQvrPageSearch::Start(const QString& text, bool caseSensitive, int fromPage)
{
    m_text = text;
    m_caseSensitive = caseSensitive;
    m_started = true;
    m_page = std::max(0, fromPage);
    // -1 makes the next search begin at the first view of the start page.
    m_object = -1;
}

bool TQvrPageSearch::FindNext(const TfrxPreviewPages& pages)
{
    const Qt::CaseSensitivity cs = m_caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int p = std::max(0, m_page); p < pages.Count(); ++p) {
        QList<TfrxView*> views;
        for (TfrxComponent* c : pages.Page(p)->AllObjects())
            if (auto* v = dynamic_cast<TfrxView*>(c); v && v->Visible)
                views.append(v);
        // Only the start page resumes after the last hit; later pages start at their first visible
        // view, and the index is reset after each page.
        for (int i = p == m_page ? m_object + 1 : 0; i < views.size(); ++i) {
            if (!ViewText(views[i]).contains(m_text, cs))
                continue;
            m_page = p;
            m_object = i;
            m_hit = QRectF(TfrxPreviewPages::ViewOrigin(views[i]), QSizeF(views[i]->Width, views[i]->Height));
            return true;
        }
        m_object = -1;
    }
    m_hit = QRectF();
    return false;
}
