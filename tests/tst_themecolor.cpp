// Theme colours of the list stripes: the component conversion, the palette brushes and the one-brush cache.
#include "common/GlobalsTheme.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

TEST(ThemeColor, ComponentsBecomeColours) {
    struct Row {
        const char* name;
        QList<double> components;
        QColor expected;
    };
    const Row rows[] = {
        {"grey 0.5 with alpha drops the fraction", {0.5, 1.0}, QColor(127, 127, 127)},
        {"grey with alpha", {0.2, 0.5}, QColor(51, 51, 51)},
        {"rgb with alpha drops the alpha", {1.0, 0.5, 0.0, 0.25}, QColor(255, 127, 0)},
        {"rgb without alpha", {0.0, 0.0, 1.0}, QColor(0, 0, 255)},
        {"one component fills with 255", {0.5}, QColor(127, 255, 255)},
        {"no components is white", {}, QColor(255, 255, 255)},
        {"1.0 is 255", {1.0, 1.0, 1.0, 1.0}, QColor(255, 255, 255)},
        {"out of range is kept in range", {1.5, -0.2, 0.0, 1.0}, QColor(255, 0, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // SCOPED_TRACE names the row in any failure, since all rows share one expectation.
        EXPECT_EQ(Globals::themeColorFromComponents(row.components), row.expected);
    }
}

TEST(ThemeColor, EveryEightBitValueSurvivesTheConversion) {
    // Palette colours come in as floats; dropping the fraction must not turn 239 into 238.
    for (int value = 0; value <= 255; ++value) {
        float red = 0, green = 0, blue = 0, alpha = 0;
        // Red and green run opposite ways, so each channel takes every 8-bit value in one pass of
        // 256 steps.
        QColor(value, 255 - value, value).getRgbF(&red, &green, &blue, &alpha);
        EXPECT_EQ(Globals::themeColorFromComponents({red, green, blue, alpha}), QColor(value, 255 - value, value))
            << value;
    }
}

class ThemeColorPalette : public ::testing::Test {
protected:
    // The application palette is saved here and restored in TearDown, so later tests see the
    // palette they started with.
    void SetUp() override {
        saved = QGuiApplication::palette();
        QPalette palette = saved;
        palette.setColor(QPalette::Base, QColor(250, 240, 230));
        palette.setColor(QPalette::AlternateBase, QColor(200, 210, 220));
        QGuiApplication::setPalette(palette);
        // Leave the one-brush cache on a brush no test below starts with.
        Globals::GetThemeColor(1);
    }
    void TearDown() override { QGuiApplication::setPalette(saved); }

    QPalette saved;
};

TEST_F(ThemeColorPalette, StripeBrushesArePaletteBaseAndAlternateBase) {
    // Brush 56 reads the palette's Base and 57 its AlternateBase.
    EXPECT_EQ(Globals::GetThemeColor(56), QColor(250, 240, 230));
    EXPECT_EQ(Globals::GetThemeColor(57), QColor(200, 210, 220));
    // Brush 3 also yields the Base colour.
    EXPECT_EQ(Globals::GetThemeColor(3), QColor(250, 240, 230));
}

TEST_F(ThemeColorPalette, OnlyTheLastBrushIsCached) {
    struct Row {
        const char* name;
        QList<int> brushes;
        int asks;
    };
    // Only a change of brush asks the palette: in the third row the first 57 asks, the second is
    // cached, 56 asks, its repeat is cached, and the final 57 asks again, three in all.
    const Row rows[] = {
        {"same brush twice asks once", {56, 56}, 1},
        {"alternating brushes ask every time", {56, 57, 56}, 3},
        {"runs of one brush ask once per run", {57, 57, 56, 56, 57}, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Moving the cache to brush 1 makes each row's first brush ask, whatever the previous row
        // ended on.
        Globals::GetThemeColor(1);
        // The ask counter only grows across calls, so each row checks the difference from this
        // value rather than the total.
        const int before = Globals::themeColorPaletteAsks();
        for (int brush : row.brushes)
            Globals::GetThemeColor(brush);
        EXPECT_EQ(Globals::themeColorPaletteAsks() - before, row.asks);
    }
}

} // namespace
