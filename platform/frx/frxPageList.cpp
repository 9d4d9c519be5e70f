/*
 * Keeps each page's zoomed size and its place in a workspace, lays the pages out in rows centred
 * in the client width, and finds the page at a position. PageAtPosition's binary search needs
 * OffsetY to grow with the index, which LayoutRows gives.
 */
#include "frxPageList.h"

#include <algorithm>
#include <cmath>

namespace {

int roundToInt(double v)
{
    return int(std::lround(v));
}

} // namespace

void TfrxPageList::Clear()
{
    Items.clear();
    MaxWidth = 0;
}

void TfrxPageList::AppendPage(double width, double height, double zoom)
{
    TfrxPageItem item;
    item.Width = roundToInt(width * zoom);
    item.Height = roundToInt(height * zoom);
    Items.append(item);
}

void TfrxPageList::LayoutRows(int clientWidth)
{
    MaxWidth = 0;
    int y = 10;
    int i = 0;
    while (i < Count()) {
        const int first = i;
        int x = 0;
        int rowHeight = 0;
        // x == 0 lets an over-wide page still fill a row alone, so each row gets a page. Example:
        // client 1000, pages 400 wide go at 0 and 410; a third would end at 1220 and opens a new
        // row.
        while (i < Count() && (x == 0 || x + Items[i].Width <= clientWidth)) {
            Items[i].OffsetX = x;
            Items[i].OffsetY = y;
            rowHeight = std::max(rowHeight, Items[i].Height);
            x += Items[i].Width + 10;
            ++i;
        }
        MaxWidth = std::max(MaxWidth, x);
        // x still holds the trailing gap of 10: (1000 - 820 + 10) / 2 + 10 = 105 moves that row's
        // pages to 105 and 515.
        int shift = (clientWidth - x + 10) / 2;
        shift = shift < 0 ? 10 : shift + 10;
        for (int j = first; j < i; ++j)
            Items[j].OffsetX += shift;
        y += rowHeight + 10;
    }
}

int TfrxPageList::PageAtPosition(int y, int x) const
{
    int lo = 0;
    int hi = Count() - 1;
    int found = -1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        // A page counts as reached once y is within a fifth of its height above its top.
        if (y + roundToInt(Items[mid].Height / 5.0) >= Items[mid].OffsetY) {
            found = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    if (x != 0) {
        for (int i = std::max(0, found - 20); i <= std::min(Count() - 1, found + 20); ++i) {
            const TfrxPageItem& it = Items[i];
            if (QRect(it.OffsetX, it.OffsetY, it.Width, it.Height).contains(x, y))
                return i;
        }
    }
    return found;
}

QRect TfrxPageList::PageRect(int index, int clientWidth, double zoom, bool rightToLeft) const
{
    if (index < 0 || index >= Count()) {
        const int w = roundToInt(794 * zoom);
        const int h = roundToInt(1123 * zoom);
        const int left = clientWidth >= w ? (clientWidth - w) / 2 : 10;
        return QRect(left, roundToInt(10 * zoom), w, h);
    }
    const TfrxPageItem& it = Items[index];
    const int left = rightToLeft ? clientWidth - it.Width - it.OffsetX : it.OffsetX;
    return QRect(left, it.OffsetY, it.Width, it.Height);
}

QSize TfrxPageList::ExtentOfPages() const
{
    if (Items.isEmpty())
        return QSize(0, 0);
    const TfrxPageItem& last = Items.last();
    return QSize(MaxWidth, last.OffsetY + last.Height);
}
