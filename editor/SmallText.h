// Text sizes given in the original design's points, relative to that system's 13-point text.
#pragma once

#include <QFont>

// font at the size that designPoints had beside the design's 13-point system text, so "11-point" buttons stay
// a little smaller than the platform's text instead of growing larger than it.
inline QFont designSizedFont(QFont font, double designPoints) {
    font.setPointSizeF(font.pointSizeF() * designPoints / 13.0);
    return font;
}
