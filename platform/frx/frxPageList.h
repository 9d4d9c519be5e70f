#pragma once
// Where the prepared pages stand in a preview's scrollable area: each page's
// size at the zoom and its offset, the pages laid out in centred rows, and the
// page found at a position. Pure geometry, shared by the preview's workspaces.
#include <QList>
#include <QRect>
#include <QSize>

// One page's place in a workspace's virtual area, in workspace pixels.
struct TfrxPageItem {
    int Height = 0;
    int Width = 0;
    int OffsetX = 0;
    int OffsetY = 0;
};

// The pages of a workspace laid out in centred rows.
class TfrxPageList {
public:
    QList<TfrxPageItem> Items;
    int MaxWidth = 0; // the width of the widest row

    int Count() const { return int(Items.size()); }
    void Clear();
    void AppendPage(double width, double height, double zoom);
    void LayoutRows(int clientWidth);
    // The page at a vertical position (x = 0), or the one whose rectangle
    // holds the point; -1 before the first page.
    int PageAtPosition(int y, int x = 0) const;
    QRect PageRect(int index, int clientWidth, double zoom, bool rightToLeft = false) const;
    QSize ExtentOfPages() const;
};
