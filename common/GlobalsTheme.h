// Theme colours for the striped rows of the reminder lists.
#pragma once

#include <QColor>
#include <QList>

namespace Globals {

// The colour of a theme brush: 56 is the background of even list rows (the palette's Base), 57 that of odd rows
// (AlternateBase); any other brush gives Base. The colour of the last brush asked for is kept and given again
// without asking the palette while the same brush is asked for.
QColor GetThemeColor(int brush);

// The colour made from a platform colour's components, each 0 to 1, alpha included as the last one: each is
// multiplied by 255 and its fraction dropped (kept within 0 to 255); two components are a grey and its alpha;
// missing channels are 255, so one component c gives (c, 255, 255) and none gives white. Alpha is dropped.
QColor themeColorFromComponents(const QList<double>& components);

// How many times GetThemeColor has asked the palette since the program started.
int themeColorPaletteAsks();

} // namespace Globals
