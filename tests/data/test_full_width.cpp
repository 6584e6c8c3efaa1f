// Typed text as stored: full-width number characters become ASCII, line breaks leave one line.
#include "data/full_width.h"

#include <gtest/gtest.h>

#include <string>

using namespace soukan;

TEST(FullWidth, HalfWidth)
{
    struct Case
    {
        const char *name;
        std::string typed;
        std::string stored;
    };
    const Case cases[] = {
        {"digits", "０１２３４５６７８９", "0123456789"},
        {"sign, point, exponent", "－１２．５Ｅ＋３", "-12.5E+3"},
        {"small e", "１ｅ－２", "1e-2"},
        {"ideographic space", "\u3000１００\u3000", " 100 "},
        {"mixed with ASCII", "1２3", "123"},
        // Neighbours in the same block and look-alikes stay, so a wrong value stays visible.
        {"other full-width characters stay", "／，ｙＡ：", "／，ｙＡ："},
        {"katakana prolonged mark and minus sign stay", "ー1−2", "ー1−2"},
        {"kanji and kana stay", "相関ｘ１", "相関ｘ1"},
        {"empty", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toHalfWidthNumber(c.typed), c.stored);
        EXPECT_EQ(hasFullWidthNumber(c.typed), c.typed != c.stored);
    }
}

TEST(FullWidth, OneLine)
{
    struct Case
    {
        const char *name;
        const char *text;
        const char *line;
    };
    const Case cases[] = {
        {"no break", "12.5", "12.5"},
        {"trailing CR LF", "data.txt\r\n", "data.txt"},
        {"breaks at both ends", "\n\r\n1\r", "1"},
        {"CR LF inside is one space", "1\r\n2\r\n3\r\n", "1 2 3"},
        {"LF and lone CR inside", "1\n2\r3", "1 2 3"},
        {"two breaks inside, two spaces", "1\n\n2", "1  2"},
        {"only breaks", "\r\n\r\n", ""},
        {"other blanks stay", " 1\t", " 1\t"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(onOneLine(c.text), c.line);
    }
}
