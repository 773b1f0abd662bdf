// The factor is the larger of the text's width and height against those of the text the design was drawn for.
#include "common/DesignScale.h"

#include <QFont>
#include <QFontMetricsF>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

// A line of ordinary text and what it measures at the design's text: the widest family Sans Serif 9 resolves to
// (DejaVu Sans) gives the width, the tallest (Noto Sans) the height; the windows show every text whole at both.
const char* const kSample = "The quick brown fox jumps over the lazy dog";
constexpr double kDesignSampleWidth = 270.0;
constexpr double kDesignTextHeight = 16.5;
constexpr double kHeadroom = 1.2;

double measure(const QFont& font) {
    const QFontMetricsF metrics(font);
    const double wider = metrics.horizontalAdvance(QString::fromLatin1(kSample)) / kDesignSampleWidth;
    const double taller = metrics.height() / kDesignTextHeight;
    // A single word can be relatively wider in one family than a whole line: above the design's text the layout
    // grows a fifth faster than the text, so the tightest captions keep their room too.
    const double text = std::max(wider, taller);
    return text <= 1.0 ? 1.0 : 1.0 + (text - 1.0) * kHeadroom;
}

int scaled(int designPixels, double factor) {
    return int(std::lround(designPixels * factor));
}

} // namespace

DesignScale::DesignScale(const QFont& font) : m_factor(measure(font)) {}

DesignScale::DesignScale(const QWidget* window) : DesignScale(window->font()) {}

int DesignScale::length(int designPixels) const {
    return scaled(designPixels, m_factor);
}

QPoint DesignScale::point(int left, int top) const {
    return {length(left), length(top)};
}

QSize DesignScale::size(int width, int height) const {
    return {length(width), length(height)};
}

QRect DesignScale::rect(int left, int top, int width, int height) const {
    const QPoint topLeft = point(left, top);
    const QPoint pastEnd = point(left + width, top + height);
    return {topLeft, QSize(pastEnd.x() - topLeft.x(), pastEnd.y() - topLeft.y())};
}

QRect DesignScale::rect(const QRect& design) const {
    return rect(design.x(), design.y(), design.width(), design.height());
}

void DesignScale::place(QWidget* widget, int left, int top, int width, int height) const {
    widget->setGeometry(rect(left, top, width, height));
}

void DesignScale::place(QWidget* widget, const QRect& design) const {
    widget->setGeometry(rect(design));
}
