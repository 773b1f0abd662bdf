// Where the main window goes: its stored position and size, kept whole on the screen's available area.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

namespace WindowPlacement {

// The stored frame as the preferences hold it: X and Y (none when the line is missing), W and H.
struct Stored {
    std::optional<int> x;
    std::optional<int> y;
    int width = 0;
    int height = 0;
};

// A result's top left is the corner of the frame (the measure move() takes and the preferences
// store); its size is the window's own, inside the frame. margins: the frame around the window as
// far as it is known (none before a window manager has framed the window).

// The frame from the stored values: a missing or out-of-range X or Y centres the window, by its
// current size, on the available width or height; a negative W or H takes the minimum size. Then
// the whole frame is kept on the available area, as keptOnArea does.
QRect restored(const Stored& stored, QSize current, QSize minimum, const QRect& available, const QMargins& margins);

// A frame larger than the available area is cut to it (never below the minimum size), then moved
// by as little as brings all of it onto the area; where the minimum size cannot fit, the top left
// corner stays on the area. A frame that lies on the area already is kept exactly.
QRect keptOnArea(QPoint topLeft, QSize size, QSize minimum, const QRect& available, const QMargins& margins);

} // namespace WindowPlacement
