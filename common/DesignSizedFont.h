// Text sizes given in the original design's points, relative to that system's 13-point text.
#pragma once

#include <QFont>
#include <algorithm>

// font at the size that designPoints had beside the design's 13-point system text, so "11-point" buttons stay
// a little smaller than the platform's text instead of growing larger than it, and a 14-point heading a little
// larger. Never below 7 points, where text stops being legible; a font sized in pixels stays as it is.
inline QFont designSizedFont(QFont font, double designPoints) {
    if (font.pointSizeF() > 0)
        font.setPointSizeF(std::max(7.0, font.pointSizeF() * designPoints / 13.0));
    return font;
}
