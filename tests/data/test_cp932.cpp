// The CP932 table against glibc's iconv, which it was made from: every single byte, every byte
// pair and every code point, both ways; and the hand-made UTF-16 against iconv's.
#include "data/cp932.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#ifndef __EMSCRIPTEN__
#include <iconv.h>
#endif

using namespace soukan;

#ifndef __EMSCRIPTEN__
namespace {

// iconv's whole conversion of `input`, or nothing where it refuses any of it.
class Iconv
{
public:
    // A constructor cannot return iconv_open's failure, so the descriptor is kept as it came and
    // valid() tells whether it can be used.
    Iconv(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~Iconv() { iconv_close(m_cd); }
    // The descriptor has one owner, since a copy would close it a second time.
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;
    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    // Resets the descriptor, converts all the input into an oversized buffer, flushes, then cuts
    // the buffer to what was written. An empty optional means refusal, so it compares directly
    // with the results of the functions under test.
    std::optional<std::string> operator()(const std::string &input)
    {
        // One descriptor serves many inputs, and a refused or cut one may leave it in the middle
        // of a sequence. This call returns it to its initial state, so that no input affects the
        // next.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        // A buffer too small would make iconv fail and look like a refusal. Four bytes for each
        // input byte is more than these conversions need, and the extra 8 keep the buffer from
        // being empty for empty input.
        std::string out(input.size() * 4 + 8, '\0');
        char *in = const_cast<char *>(input.data());
        std::size_t inLeft = input.size();
        char *outPtr = out.data();
        std::size_t outLeft = out.size();
        // The second call, without input, writes out anything the converter still holds back,
        // which would otherwise be lost from the end. A count of inexact conversions is no
        // failure; only -1 is.
        if (iconv(m_cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
            iconv(m_cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
            return std::nullopt;
        out.resize(static_cast<std::size_t>(outPtr - out.data()));
        return out;
    }

private:
    iconv_t m_cd;
};

std::string utf8(char32_t c)
{
    std::string out;
    appendUtf8(out, c);
    return out;
}

} // namespace
#endif

// Both sides give an optional, so a byte or pair that one refuses must be refused by the other
// too. The assertions stop at the first difference rather than report thousands.
TEST(Cp932, EveryByteAndPairReadsAsGlibcReadsIt)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no glibc iconv to compare with (the table itself is what this build uses)";
#else
    Iconv glibc("UTF-8", "CP932");
    ASSERT_TRUE(glibc.valid());
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        ASSERT_EQ(decodeCp932(one), glibc(one)) << "byte " << b;
        for (int t = 0; t < 256; ++t) {
            // Built from a list of characters, not from a C string, so zero bytes count and the
            // length is always 2.
            const std::string two{static_cast<char>(b), static_cast<char>(t)};
            ASSERT_EQ(decodeCp932(two), glibc(two)) << "bytes " << b << " " << t;
        }
    }
#endif
}

TEST(Cp932, EveryCodePointIsWrittenAsGlibcWritesIt)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no glibc iconv to compare with (the table itself is what this build uses)";
#else
    Iconv glibc("CP932", "UTF-8");
    ASSERT_TRUE(glibc.valid());
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Surrogates are halves of UTF-16 pairs and have no valid UTF-8 form to pass to either
        // side.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const std::string text = utf8(c);
        ASSERT_EQ(encodeCp932(text), glibc(text)) << "U+" << std::hex << std::uint32_t(c);
    }
    // Not UTF-8: an overlong form, a surrogate, a cut sequence.
    for (const char *bad : {"\xC0\x80", "\xED\xA0\x80", "\xE3\x81", "\xFF"}) {
        EXPECT_FALSE(encodeCp932(bad));
        EXPECT_FALSE(glibc(bad));
    }
#endif
}

TEST(Cp932, Utf16AsGlibcConvertsIt)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no glibc iconv to compare with";
#else
    for (const bool bigEndian : {false, true}) {
        Iconv toUtf16(bigEndian ? "UTF-16BE" : "UTF-16LE", "UTF-8");
        Iconv fromUtf16("UTF-8", bigEndian ? "UTF-16BE" : "UTF-16LE");
        // The texts mix valid ones with an overlong form, a surrogate, a value above U+10FFFF and
        // a cut sequence. The BOM and the "a" are separate literals because the letter would
        // otherwise be read as part of the hex escape before it.
        for (const char *text :
             {"", "1.5\r\n", "相関ｙ",
              "\xEF\xBB\xBF"
              "a",
              "😀x", "\xEF\xBF\xBE", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE3\x81"}) {
            SCOPED_TRACE(text);
            EXPECT_EQ(encodeUtf16(text, bigEndian), toUtf16(text));
        }
        // Writes one UTF-16 unit in the byte order being tested: 0xD83D becomes D8 3D in big
        // endian and 3D D8 in little endian.
        const auto unit = [&](unsigned u) {
            const char high = static_cast<char>(u >> 8);
            const char low = static_cast<char>(u & 0xFF);
            return bigEndian ? std::string{high, low} : std::string{low, high};
        };
        // 0xD83D with 0xDE00 is a proper pair, U+1F600. The rows after it break the pairing: a
        // half alone, two halves in the wrong order, a half before a letter, and last an odd byte
        // at the end.
        const std::string cases[] = {
            unit('1'),
            unit(0xFEFF) + unit('a'),
            unit(0xFFFE),
            unit(0xD83D) + unit(0xDE00),
            unit(0xD800),
            unit(0xDC00) + unit(0xD800),
            unit(0xD800) + unit('a'),
            unit('a') + "x",
        };
        for (const std::string &bytes : cases)
            EXPECT_EQ(decodeUtf16(bytes, bigEndian), fromUtf16(bytes)) << bytes.size();
    }
#endif
}

// What every build reads and writes, WebAssembly included: glibc's choices, from the table.
TEST(Cp932, KnownBytesOnEveryTarget)
{
    struct Case
    {
        const char *name;
        const char *text;
        const char *bytes;
    };
    // These rows hold in both directions, so each character's bytes must read back as that same
    // character.
    const Case both[] = {
        {"NEC's circled one, missing from Shift_JIS", "①", "\x87\x40"},
        {"kanji", "相関", "\x91\x8a\x8a\xd6"},
        {"half-width katakana", "ｿｳｶﾝ", "\xbf\xb3\xb6\xdd"},
        {"backslash and tilde stay ASCII", "\\~", "\x5C\x7E"},
        {"full-width tilde", "～", "\x81\x60"},
        {"IBM's small roman one, read from its NEC place too", "ⅰ", "\xFA\x40"},
    };
    for (const Case &c : both) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(encodeCp932(c.text), c.bytes);
        EXPECT_EQ(decodeCp932(c.bytes), c.text);
    }
    // Two byte pairs read as this character, but the table above fixes FA 40 as the one written,
    // so EE EF is checked for reading only.
    EXPECT_EQ(decodeCp932("\xEE\xEF"), "ⅰ");
    // Duplicates go where glibc puts them; look-alikes that CP932 lacks are written as their
    // Japanese forms.
    const Case written[] = {
        {"NEC's row 13 duplicate", "≒", "\x81\xE0"},
        {"not sign", "¬", "\x81\xCA"},
        {"yen sign", "¥", "\x5C"},
        {"wave dash", "〜", "\x81\x60"},
        {"a tag character is dropped", "1\U000E0041", "1"},
    };
    for (const Case &c : written) {
        SCOPED_TRACE(c.name);
        // Reading back is not checked, because these bytes may belong to another character: 5C
        // reads as the backslash and 81 60 as the full-width tilde.
        EXPECT_EQ(encodeCp932(c.text), c.bytes);
    }
    // 81 begins a pair, so it fails alone and also before 20, which cannot be a second byte. 85 40
    // has the form of a pair but no character assigned to it.
    for (const char *invalid : {"\x80", "\xA0", "\xFD", "\xFF", "\x81", "\x81\x20", "\x85\x40"}) {
        SCOPED_TRACE(invalid);
        EXPECT_FALSE(decodeCp932(invalid));
    }
    EXPECT_FALSE(encodeCp932("😀"));
    EXPECT_EQ(encodeCp932Lines({"1", "①"}).bytes, "1\r\n\x87\x40\r\n");
    // The failed line is counted from 0, so 1 means the second text.
    EXPECT_EQ(encodeCp932Lines({"1", "😀"}).failedLine, 1);
}
