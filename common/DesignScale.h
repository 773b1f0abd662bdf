// The design's positions and sizes, grown with the window's text.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QFont;
class QWidget;

// The fixed windows were drawn for a 13-pixel system text. At Qt's bare default font (Sans Serif 9 at 96 DPI,
// whichever family the machine gives it) they hold exactly as drawn; with a desktop's larger text every position
// and size grows by one factor, so the layout keeps its proportions and each text its room. The factor is measured
// from the font itself, width and height apart, since families of one point size differ in both. It never
// shrinks the design.
class DesignScale {
public:
    explicit DesignScale(const QFont& font);
    // The scale of window's own font.
    explicit DesignScale(const QWidget* window);

    double factor() const { return m_factor; }

    int length(int designPixels) const;
    QPoint point(int left, int top) const;
    QSize size(int width, int height) const;
    // Edges are scaled, not extents, so controls that touch in the design still touch.
    QRect rect(int left, int top, int width, int height) const;
    QRect rect(const QRect& design) const;

    // Places widget at the design's rectangle.
    void place(QWidget* widget, int left, int top, int width, int height) const;
    void place(QWidget* widget, const QRect& design) const;

private:
    double m_factor;
};
