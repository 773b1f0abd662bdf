// Theme colours from the application palette, with a one-brush cache.
#include "common/GlobalsTheme.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

namespace Globals {

namespace {
// Brush 56 (even rows, and any brush but 57) is the palette's Base.
constexpr int kOddRowBrush = 57;

int lastBrush = 0;
QColor lastColor(0, 0, 0);
int paletteAsks = 0;

// The palette colour that stands for a theme brush, as its components (red, green, blue, alpha).
QList<double> paletteComponents(int brush) {
    ++paletteAsks;
    const QPalette palette = QGuiApplication::palette();
    const QColor colour = palette.color(brush == kOddRowBrush ? QPalette::AlternateBase : QPalette::Base);
    float red = 0, green = 0, blue = 0, alpha = 0;
    colour.getRgbF(&red, &green, &blue, &alpha);
    return {red, green, blue, alpha};
}
} // namespace

QColor themeColorFromComponents(const QList<double>& components) {
    QList<int> channels;
    for (double component : components) {
        // A value outside 0 to 1 (or not a number) would make an invalid colour: keep it in range.
        const double scaled = component * 255;
        channels.append(scaled > 0 ? static_cast<int>(std::min(scaled, 255.0)) : 0);
    }
    if (channels.size() == 2) {
        channels.insert(1, channels.at(0));
        channels.insert(2, channels.at(0));
    }
    while (channels.size() < 3)
        channels.append(255);
    return QColor(channels.at(0), channels.at(1), channels.at(2));
}

QColor GetThemeColor(int brush) {
    if (brush == lastBrush)
        return lastColor;
    lastColor = themeColorFromComponents(paletteComponents(brush));
    lastBrush = brush;
    return lastColor;
}

int themeColorPaletteAsks() {
    return paletteAsks;
}

} // namespace Globals
