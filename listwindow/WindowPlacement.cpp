// The main window's frame from its stored values, kept whole on the available area.
#include "listwindow/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace WindowPlacement {

namespace {

// One axis of keptOnArea: the window's length and the frame's start on an area of areaLength from areaStart.
struct Span {
    int start;
    int length;
};

Span keptWithin(int start, int length, int minimum, int areaStart, int areaLength, int marginBefore, int marginAfter) {
    const int room = areaLength - marginBefore - marginAfter;
    const int kept = std::max(std::min(length, room), minimum);
    const int frameLength = kept + marginBefore + marginAfter;
    // The far edge is brought onto the area first, so that the near edge wins when both cannot fit.
    const int areaEnd = areaStart + areaLength;
    if (start > areaEnd - frameLength)
        start = areaEnd - frameLength;
    if (start < areaStart)
        start = areaStart;
    return {start, kept};
}

int centred(int areaLength, int windowLength) {
    return int(std::lround(areaLength / 2.0 - windowLength / 2.0));
}

} // namespace

QRect restored(const Stored& stored, QSize current, QSize minimum, const QRect& available, const QMargins& margins) {
    // Positions are compared with the available width and height alone, as they always were; the
    // area's own offset comes in only when the frame is kept on it.
    const int aw = available.width();
    const int ah = available.height();
    int left = stored.x.value_or(centred(aw, current.width()));
    if (left < 0 || left > aw)
        left = centred(aw, current.width());
    int top = stored.y.value_or(centred(ah, current.height()));
    if (top < 0 || top > ah)
        top = centred(ah, current.height());
    const int width = stored.width < 0 ? minimum.width() : stored.width;
    const int height = stored.height < 0 ? minimum.height() : stored.height;
    return keptOnArea(QPoint(left, top), QSize(width, height), minimum, available, margins);
}

QRect keptOnArea(QPoint topLeft, QSize size, QSize minimum, const QRect& available, const QMargins& margins) {
    const Span h = keptWithin(topLeft.x(), size.width(), minimum.width(), available.x(), available.width(),
                              margins.left(), margins.right());
    const Span v = keptWithin(topLeft.y(), size.height(), minimum.height(), available.y(), available.height(),
                              margins.top(), margins.bottom());
    return QRect(h.start, v.start, h.length, v.length);
}

} // namespace WindowPlacement
