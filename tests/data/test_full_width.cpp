// Typed text as stored: full-width number characters become ASCII, line breaks leave one line.
#include "data/full_width.h"

#include <gtest/gtest.h>

#include <string>

using namespace soukan;
using namespace std::string_literals;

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
        {"U+2212 minus", "\u2212１．５", "-1.5"},
        {"U+2212 in an exponent", "1e\u22125", "1e-5"},
        // Only a text that is a number once converted changes; any other stays as typed.
        {"a word of full-width letters", "ｄａｔｅ", "ｄａｔｅ"},
        {"letters and signs", "ＥＸＥ＋", "ＥＸＥ＋"},
        {"an ideographic space between words", "相関\u3000係数", "相関\u3000係数"},
        {"a sign alone", "－", "－"},
        {"a bare exponent", "１ｅ", "１ｅ"},
        {"other full-width characters stay", "／，ｙＡ：", "／，ｙＡ："},
        {"katakana prolonged mark and minus sign stay", "ー1−2", "ー1−2"},
        {"kanji and kana stay", "相関ｘ１", "相関ｘ１"},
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
        std::string text;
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
        // A file cannot hold a NUL, and no other control character belongs in a box.
        {"NUL and other controls are dropped",
         "1\0"
         "2\x01\x1f\x7f"
         "3"s,
         "123"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(onOneLine(c.text), c.line);
    }
}
