// What the browser's boxes keep of an input: the desktop's box rules, one call per commit.
#include "data/grid.h"
#include "views/box_text.h"
#include "views/messages.h"

#include <gtest/gtest.h>

#include <string>

using namespace soukan;

namespace {

struct Case
{
    BoxKind kind;
    std::string typed;
    std::string shown;
};

TEST(BoxText, EachKindKeepsWhatTheDesktopsBoxKeeps)
{
    const Case cases[] = {
        // A whole full-width number becomes ASCII; any other text stays exactly as typed.
        {BoxKind::GridValue, "１２．５", "12.5"},
        {BoxKind::GridValue, "ｄａｔｅ", "ｄａｔｅ"},
        {BoxKind::GridValue, "相関　係数", "相関　係数"},
        // Line breaks inside become spaces, at the ends they go; NUL and the like are dropped.
        {BoxKind::GridValue, "1\r\n2\n", "1 2"},
        {BoxKind::GridValue,
         std::string("4\0"
                     "5",
                     3),
         "45"},
        {BoxKind::GridValue, "1\t2", "1\t2"},
        // A file name is never converted, only kept on one line.
        {BoxKind::FileName, "１２.txt\n", "１２.txt"},
        {BoxKind::RangeValue, "－１\n", "-1"},
        // The multi-line range box judges each line: a line of words stays beside a number.
        {BoxKind::RangeLines, "１９０\nｄａｔｅ\n１４０", "190\nｄａｔｅ\n140"},
        {BoxKind::RangeLines, "１９０\n", "190\n"},
    };
    for (const Case &c : cases) {
        const CommittedText committed = committedBoxText(c.kind, c.typed);
        EXPECT_EQ(committed.text, c.shown) << c.typed;
        EXPECT_EQ(committed.message, "") << c.typed;
    }
}

TEST(BoxText, AGridBoxHoldsAFileLineAndSaysSoWhenCut)
{
    // "あ" is three bytes: the limit falls inside a character, which is left out whole.
    std::string typed(kGridLineBytes - 1, '1');
    typed += "あ";
    const CommittedText cut = committedBoxText(BoxKind::GridValue, typed);
    EXPECT_EQ(cut.text, std::string(kGridLineBytes - 1, '1'));
    EXPECT_EQ(cut.message, boxTextCutMessage(1));

    // Exactly at the limit nothing is said; the range boxes have no such limit.
    const std::string full(kGridLineBytes, '1');
    EXPECT_EQ(committedBoxText(BoxKind::GridValue, full).message, "");
    EXPECT_EQ(committedBoxText(BoxKind::RangeValue, full + "1").text, full + "1");
}

} // namespace
