#pragma once
// A form editor on screen (offscreen platform) with the host's cell editors,
// over a declaration set whose forms are made by the form list with their
// real calculation classes, and helpers that click and type like a user.
// Link zen_testsupport_gui.
#include "CalcSet.h"
#include "PreviewLink.h"
#include "QvrCellEditors.h"
#include "QvrPreview.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <memory>

namespace zen::test {

// The forms added to the set are added with the view as their editor (the
// view loads a form when it shows it).
class EditorFixture : public CalcSet {
public:
    explicit EditorFixture(QSize size = QSize(1000, 760), SetStart start = {});
    ~EditorFixture();

    TQvrPreviewWorkspace* workspace() const { return view->Workspace(); }

    // The page (1-based) a copy lies on.
    int pageOf(const TQvrCustomCell* copy) const;
    // The centre of a copy in the main workspace's viewport, after scrolling
    // the copy into the visible area when asked.
    QPoint cellPoint(TQvrCustomCell* copy, bool scroll = true);
    // The copy of a cell on the given page, or on the first page that has one.
    TQvrCustomCell* copy(const QString& name, int page = 0) const;

    void click(TQvrCustomCell* copy);
    void click(const QString& name, int page = 0);
    // Types into whatever has the keyboard.
    static void typeText(const QString& text);
    static void key(Qt::Key k, Qt::KeyboardModifiers m = {});

    // The value of a cell of the form the view shows.
    double value(const QString& cell) const;

    std::unique_ptr<TQvrPreview> view;
    TQvrCellEditors* editors = nullptr;
    std::unique_ptr<PreviewLink> link;
};

} // namespace zen::test
