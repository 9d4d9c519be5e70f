#pragma once
// Text search over prepared pages: the texts a view shows (a memo's text, a
// cell's caption and value, a rich text's plain text) are searched page by
// page, view by view, each search going on after the last hit.
#include "frxClass.h"

#include <QRectF>
#include <QString>

class TQvrPageSearch {
public:
    // What to look for and from which page (0-based) the next search starts.
    void Start(const QString& text, bool caseSensitive, int fromPage);
    // Set once a search was asked for, even when nothing was given to find.
    void SetStarted() { m_started = true; }
    bool Started() const { return m_started; }
    QString Text() const { return m_text; }
    bool CaseSensitive() const { return m_caseSensitive; }

    // Finds the next visible view after the last hit whose text holds the
    // searched text; false, with the hit cleared, when none is left.
    bool FindNext(const TfrxPreviewPages& pages);
    // The page (0-based) of the last hit, -1 for none.
    int HitPage() const { return m_hit.isNull() ? -1 : m_page; }
    // The rectangle of the last hit in page pixels at zoom 1, margins included.
    QRectF HitRect() const { return m_hit; }
    void ClearHit() { m_hit = QRectF(); }

    // The text a view shows, as searched.
    static QString ViewText(const TfrxView* view);

private:
    bool m_started = false;
    QString m_text;
    bool m_caseSensitive = false;
    int m_page = 0;
    int m_object = -1;
    QRectF m_hit;
};
