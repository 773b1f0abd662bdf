// Where the main window goes from its stored frame: centring, the minimum size, and the whole frame on the
// available area.
#include "listwindow/WindowPlacement.h"
#include "support/GeometryPrinters.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using WindowPlacement::Stored;

constexpr int kHuge = std::numeric_limits<int>::max(); // "999999999999" as the preferences read it
const QSize kMinimum(460, 120);
const QSize kLayout(460, 320); // the size a new window has until its stored one is set
const QRect kScreen(0, 0, 1280, 800);
const QRect kBelowPanel(0, 24, 1280, 776);    // a panel of 24 pixels along the top
const QRect kRightOfPanel(50, 24, 1230, 776); // and one of 50 along the left
const QMargins kNone;
const QMargins kFramed(1, 24, 1, 1); // a title bar and thin borders

TEST(WindowPlacement, RestoredKeepsTheWholeFrameOnTheAvailableArea) {
    struct Case {
        const char* name;
        Stored stored;
        QRect available;
        QMargins margins;
        QRect expected;
    };
    const Case cases[] = {
        // Values that fit stay exactly as stored.
        {"fits", {100, 50, 600, 400}, kScreen, kFramed, QRect(100, 50, 600, 400)},
        {"fits at the top left", {0, 0, 600, 400}, kScreen, kFramed, QRect(0, 0, 600, 400)},
        {"frame ends on the right and bottom edges", {818, 535, 460, 240}, kScreen, kFramed, QRect(818, 535, 460, 240)},
        {"fits below the panel", {0, 24, 460, 240}, kBelowPanel, kFramed, QRect(0, 24, 460, 240)},
        // Missing or out of range: centred by the current size on the available width and height.
        {"first run", {-1, -1, 460, 240}, QRect(0, 0, 1280, 778), kNone, QRect(410, 229, 460, 240)},
        {"first run below the panel", {-1, -1, 460, 240}, kBelowPanel, kFramed, QRect(410, 228, 460, 240)},
        {"X and Y missing", {std::nullopt, std::nullopt, 460, 240}, kScreen, kNone, QRect(410, 240, 460, 240)},
        {"beyond the available width and height", {1281, 801, 460, 240}, kScreen, kNone, QRect(410, 240, 460, 240)},
        {"left of the screen (a monitor removed)", {-1500, 100, 460, 240}, kScreen, kNone, QRect(410, 100, 460, 240)},
        // In range, yet partly off the area: moved by as little as brings the whole frame onto it.
        {"off the right", {1279, 100, 460, 240}, kScreen, kFramed, QRect(818, 100, 460, 240)},
        {"off the bottom", {100, 799, 460, 240}, kScreen, kFramed, QRect(100, 535, 460, 240)},
        {"one pixel off the right", {819, 100, 460, 240}, kScreen, kFramed, QRect(818, 100, 460, 240)},
        {"under the panels on the left and top", {10, 0, 460, 240}, kRightOfPanel, kFramed, QRect(50, 24, 460, 240)},
        {"off the right of a shifted area", {1230, 100, 460, 240}, kRightOfPanel, kFramed, QRect(818, 100, 460, 240)},
        // Sizes: a negative one is the minimum, a missing one reads as 0 and is held at the minimum, a huge
        // one is cut so the frame fills the area, and the position then keeps it there.
        {"negative size", {10, 20, -5, -1}, kScreen, kNone, QRect(10, 20, 460, 120)},
        {"size missing", {10, 20, 0, 0}, kScreen, kNone, QRect(10, 20, 460, 120)},
        {"huge size", {10, 20, kHuge, kHuge}, kScreen, kNone, QRect(0, 0, 1280, 800)},
        {"huge size, centred, framed", {-1, -1, kHuge, kHuge}, kScreen, kFramed, QRect(0, 0, 1278, 775)},
        {"huge size below the panel", {-1, -1, kHuge, kHuge}, kBelowPanel, kFramed, QRect(0, 24, 1278, 751)},
        {"one pixel too large", {0, 0, 1279, 776}, kScreen, kFramed, QRect(0, 0, 1278, 775)},
        // An area smaller than the minimum size: the window keeps its minimum, its top left on the area.
        {"area below the minimum", {30, 30, 460, 240}, QRect(0, 0, 400, 100), kFramed, QRect(0, 0, 460, 120)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowPlacement::restored(c.stored, kLayout, kMinimum, c.available, c.margins), c.expected);
    }
}

// The centring uses the size the window has before the stored one is set; the frame is kept on the area after.
TEST(WindowPlacement, CentringUsesTheCurrentSize) {
    EXPECT_EQ(WindowPlacement::restored({-1, -1, 460, 240}, QSize(600, 500), kMinimum, kScreen, kNone),
              QRect(340, 150, 460, 240));
    EXPECT_EQ(WindowPlacement::restored({-1, -1, 460, 240}, QSize(2000, 1500), kMinimum, kScreen, kNone),
              QRect(0, 0, 460, 240));
}

// Once the window manager's frame is known, a frame that lies on the area stays as it is, one that does not is
// brought onto it.
TEST(WindowPlacement, KeptOnAreaMovesOnlyAFrameThatIsPartlyOff) {
    struct Case {
        const char* name;
        QPoint topLeft;
        QSize size;
        QRect expected;
    };
    const Case cases[] = {
        {"on the area", {410, 224}, {460, 320}, QRect(410, 224, 460, 320)},
        {"the whole area", {0, 0}, {1278, 775}, QRect(0, 0, 1278, 775)},
        {"cut to the screen before the frame was known", {410, 224}, {1280, 800}, QRect(0, 0, 1278, 775)},
        {"off the right and bottom", {1000, 700}, {460, 320}, QRect(818, 455, 460, 320)},
        {"off the left and top", {-30, -10}, {460, 320}, QRect(0, 0, 460, 320)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowPlacement::keptOnArea(c.topLeft, c.size, kMinimum, kScreen, kFramed), c.expected);
    }
}

} // namespace
