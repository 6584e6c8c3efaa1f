// The range boxes read as axis ranges: which box is which, the y range in single precision, and
// which box a single cannot hold.
#include "data/axis_range.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using namespace soukan;

// Gives readXRange and readYRange pairs of box texts, the maximum's text first, and compares the
// results with exact equality, so a reading that is off in its last bit fails. The x range is read
// leniently and stays in double. The y range is narrowed to single precision, and its result also
// names the box that did not fit.
TEST(AxisRange, XRange)
{
    struct Case
    {
        const char *name;
        const char *maxText;
        const char *minText;
        double max;
        double min;
    };
    const Case cases[] = {
        {"typed", "190", "140", 190.0, 140.0},
        {"reversed stays reversed", "10", "20", 10.0, 20.0},
        {"empty and letters read as 0", "", "abc", 0.0, 0.0},
        {"15 digits kept in double", "0.1", "-1e300", 0.1, -1e300},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const XRange range = readXRange(c.maxText, c.minText);
        EXPECT_EQ(range.max, c.max);
        EXPECT_EQ(range.min, c.min);
    }
}

TEST(AxisRange, YRange)
{
    const std::optional<RangeBox> none;
    // The text 3.4028235e38 in the table lies slightly above this value, which is about
    // 3.40282347e38, but rounds to it. A range check made on the double before rounding would
    // refuse that row.
    const float largest = std::numeric_limits<float>::max();
    struct Case
    {
        const char *name;
        const char *maxText;
        const char *minText;
        float max;
        float min;
        std::optional<RangeBox> outOfRange;
    };
    const Case cases[] = {
        {"typed", "80", "30", 80.0f, 30.0f, none},
        {"rounded to the nearest single", "0.1", "-0.3", 0.1f, -0.3f, none},
        {"the largest single", "3.4028235e38", "-3.4028235e38", largest, -largest, none},
        // A range a single cannot hold is no range: both values stay 0.
        {"max beyond a single", "1e39", "0", 0.0f, 0.0f, RangeBox::YMax},
        {"min beyond a single", "5", "-1e39", 0.0f, 0.0f, RangeBox::YMin},
        {"both beyond: the maximum is named", "1e39", "-1e39", 0.0f, 0.0f, RangeBox::YMax},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const YRangeResult result = readYRange(c.maxText, c.minText);
        // Two empty optionals compare equal, so the rows with none also check that no box is
        // blamed.
        EXPECT_EQ(result.outOfRange, c.outOfRange);
        EXPECT_EQ(result.range.max, c.max);
        EXPECT_EQ(result.range.min, c.min);
    }
}
