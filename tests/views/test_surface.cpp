// The surface's settings and text position, and the items it records, on a fixed measure.
#include "fixed_measure.h"

#include "views/palette.h"
#include "views/recording_surface.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace soukan;

namespace {

const FontSpec kFace{kDesignedFontFamily, 9.75, false};

// The surface is built on the measure, and members are constructed in the order they are declared,
// so the measure must stay first. Each test gets a fresh pair.
struct SurfaceTest : ::testing::Test
{
    test::FixedMeasure measure;
    RecordingSurface surface{measure, kFace};
};

} // namespace

TEST_F(SurfaceTest, StartsFromTheFaceAndBlackInk)
{
    EXPECT_EQ(surface.position(), (TwipPoint{0, 0}));
    EXPECT_EQ(surface.lineStyle(), LineStyle::Solid);
    EXPECT_EQ(surface.lineWidth(), 1);
    EXPECT_EQ(surface.inkColour(), (Rgb{0, 0, 0}));
    EXPECT_EQ(surface.fontSize(), 9.75f);
    EXPECT_FALSE(surface.fontBold());
    EXPECT_EQ(surface.font(), kFace);
    EXPECT_TRUE(surface.displayList().empty());
}

// Four characters of 97.5 twips put the position at 390, where the next text starts. Ending that
// line moves down by the height of the font now set, 10 pt or 200 twips, so y goes from 195 to 395
// and x returns to 0.
TEST_F(SurfaceTest, WriteTextStaysOnTheLineAndWriteLineMovesDown)
{
    // An empty line of the current font: 9.75 pt is 195 twips here.
    surface.writeLine();
    EXPECT_EQ(surface.position(), (TwipPoint{0, 195}));
    surface.writeText("ｒ＝  ");
    EXPECT_EQ(surface.position(), (TwipPoint{4 * 97.5, 195}));
    surface.setFontSize(10);
    surface.setFontBold(true);
    surface.writeLine(0.5);
    EXPECT_EQ(surface.position(), (TwipPoint{0, 395}));

    const auto texts = itemsOf<DrawnText>(surface.displayList());
    ASSERT_EQ(texts.size(), 2u);
    // The first text keeps the face it was written in; later font settings do not reach back to
    // it.
    EXPECT_EQ(texts[0], (DrawnText{{0, 195}, "ｒ＝  ", {}, kFace}));
    const FontSpec bold{kDesignedFontFamily, 10, true};
    EXPECT_EQ(texts[1], (DrawnText{{390, 195}, " 0.5 ", {}, bold}));
}

// A positive number has a space in the place of its sign, a negative one has the minus there, and
// both end in a space.
TEST_F(SurfaceTest, NumbersAreWrittenByTheirKind)
{
    // The integer type is spelled out because a bare int does not convert to an Item.
    surface.writeLine(std::int16_t{10});
    surface.writeLine(0.2f);
    surface.writeLine(-0.25);
    const auto texts = itemsOf<DrawnText>(surface.displayList());
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, " 10 ");
    EXPECT_EQ(texts[1].text, " 0.2 ");
    EXPECT_EQ(texts[2].text, "-0.25 ");
}

// At width 4 the line is recorded as solid, yet the dot setting is kept and shows again once the
// width is back at 1.
TEST_F(SurfaceTest, DotsOnlyAtWidthOneAndSettingsCarry)
{
    surface.setLineStyle(LineStyle::Dot);
    surface.setLineWidth(4);
    surface.setInkColour(paletteColour(12));
    surface.drawLine(0, 0, 100, 0);
    surface.setLineWidth(0); // at least 1
    // The colour given here holds for this line only; the circle after it is red again, from the
    // ink set before.
    surface.drawLine(0, 10, 100, 10, paletteColour(1));
    surface.drawCircle(50, 50, 50);

    const auto lines = itemsOf<DrawnLine>(surface.displayList());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (DrawnLine{{0, 0}, {100, 0}, {0xFF, 0, 0}, 4, LineStyle::Solid}));
    EXPECT_EQ(lines[1], (DrawnLine{{0, 10}, {100, 10}, {0, 0, 0x80}, 1, LineStyle::Dot}));
    const auto circles = itemsOf<DrawnCircle>(surface.displayList());
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0], (DrawnCircle{{50, 50}, 50, {0xFF, 0, 0}, 1, LineStyle::Dot}));
    // Lines and circles leave the text position and the style setting as they were.
    EXPECT_EQ(surface.position(), (TwipPoint{0, 0}));
    EXPECT_EQ(surface.lineStyle(), LineStyle::Dot);
}

// Ready-made items carry their own colour, width and font, and are recorded unchanged and in
// order. The surface's position, width and font must not take over those values.
TEST_F(SurfaceTest, FinishedItemsLeaveEverySetting)
{
    surface.setPosition(10, 20);
    const DisplayList items = {
        DrawnLine{{0, 0}, {10, 10}, {1, 2, 3}, 7, LineStyle::Solid},
        DrawnText{{5, 5}, "ｒ = 1", {4, 5, 6}, FontSpec{kDesignedFontFamily, 10, true}},
    };
    surface.drawItems(items);
    EXPECT_EQ(surface.displayList(), items);
    EXPECT_EQ(surface.position(), (TwipPoint{10, 20}));
    EXPECT_EQ(surface.lineWidth(), 1);
    EXPECT_EQ(surface.font(), kFace);
}

// An inch is 1440 twips, so the result is twips * units per inch / 1440: 15 * 96 / 1440 = 1 on
// screen, and 720 * 300 / 1440 = 150 at 300 units per inch.
TEST(TwipsToDevice, FifteenTwipsAPixelOnScreen)
{
    EXPECT_EQ(twipsToDevice(1440.0, kScreenUnitsPerInch), 96.0);
    EXPECT_EQ(twipsToDevice(15.0, kScreenUnitsPerInch), 1.0);
    EXPECT_EQ(twipsToDevice(TwipPoint{1440, 720}, 300.0), (TwipPoint{300, 150}));
}
