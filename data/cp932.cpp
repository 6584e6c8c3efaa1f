// CP932 through the table of glibc's mapping (data/cp932_table.cpp) and UTF-16 by hand, with no
// iconv: the same bytes on every target, WebAssembly included. The table also writes the
// look-alikes (U+301C 〜, U+2016 ‖ …) that typed Japanese uses as their CP932 forms.
#include "data/cp932.h"

#include "data/cp932_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

namespace soukan {

void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+3042 is written E3 81 82. Surrogates are not turned
        // away here, so callers must pass code points already checked or joined from their pairs.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

namespace {

// The code points of UTF-8 that isValidUtf8 has accepted.
template <typename Visit> void forEachCodePoint(std::string_view utf8, Visit visit)
{
    // Neither the lead byte nor the end of the text is checked in this loop, so text that has not
    // passed isValidUtf8 could make it read past the end.
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The shift leaves the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
        // for four.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        // A visitor returning false ends the walk at that character.
        if (!visit(c))
            return;
        i += length;
    }
}

// The bytes each BMP code point is written as, kNotACharacter where CP932 has none: the first
// bytes that read as it, then glibc's own choices over them.
using EncoderTable = std::array<std::uint16_t, 0x10000>;

std::unique_ptr<EncoderTable> makeEncoderTable()
{
    // On the heap because the table takes 128 KiB, a lot for a stack.
    auto table = std::make_unique<EncoderTable>();
    table->fill(cp932::kNotACharacter);
    // Counting down lets the lowest byte overwrite higher ones that read as the same character, so
    // the first one wins.
    for (std::size_t b = 256; b-- > 0;) {
        const std::uint16_t c = cp932::kSingleBytes[b];
        if (c != cp932::kLeadByte && c != cp932::kNotACharacter)
            (*table)[c] = static_cast<std::uint16_t>(b);
    }
    // Downwards again, so that of several pairs for one character the lowest is written last and
    // stays. A slot above 0xFF is either still unfilled or holds a higher pair, and both may be
    // replaced.
    for (std::size_t lead = cp932::kLeadCount; lead-- > 0;) {
        for (int trail = cp932::kTrailCount; trail-- > 0;) {
            const std::uint16_t c = cp932::kDoubleBytes[lead][trail];
            if (c != 0 && (*table)[c] > 0xFF) // a single byte comes first
                (*table)[c] = static_cast<std::uint16_t>(cp932::kLeadBytes[lead] * 256 +
                                                         cp932::kFirstTrail + trail);
        }
    }
    // These must come last, since they override what the two loops above found, in some cases with
    // kNotACharacter.
    for (std::size_t i = 0; i < cp932::kEncoderChoiceCount; ++i)
        (*table)[cp932::kEncoderChoices[i].codePoint] = cp932::kEncoderChoices[i].bytes;
    return table;
}

const EncoderTable &encoderTable()
{
    // Built once, on the first call, and shared from then on; the language makes this
    // initialization safe when threads race to it.
    static const std::unique_ptr<EncoderTable> table = makeEncoderTable();
    return *table;
}

// `refused` gets the first character that CP932 cannot hold (0 for bytes that are not UTF-8).
bool encodeInto(std::string_view utf8, std::string &out, char32_t *refused = nullptr)
{
    // Returns with `refused` untouched, so the caller's initial 0 is what tells bad UTF-8 from a
    // character without a CP932 form.
    if (!isValidUtf8(utf8))
        return false;
    const EncoderTable &table = encoderTable();
    bool ok = true;
    forEachCodePoint(utf8, [&](char32_t c) {
        // glibc drops the tag characters U+E0000 to U+E007F from every text it writes in a
        // code page; so do we, for the same bytes.
        if (c >> 7 == 0xE0000 >> 7)
            return true;
        // The table ends at U+FFFF, so larger code points must be sorted out before it is indexed.
        const std::uint16_t bytes = c < 0x10000 ? table[c] : cp932::kNotACharacter;
        if (bytes == cp932::kNotACharacter) {
            if (refused)
                *refused = c;
            // The assignment records the failure and, being false, also stops the walk. Characters
            // before this one are already in `out`, so the callers discard it.
            return ok = false;
        }
        // A pair goes out lead byte first: 0x82A0 becomes 82 A0. Values up to 0xFF are single
        // bytes.
        if (bytes > 0xFF)
            out += static_cast<char>(bytes >> 8);
        out += static_cast<char>(bytes & 0xFF);
        return true;
    });
    return ok;
}

void appendUnit(std::string &out, char32_t unit, bool bigEndian)
{
    const auto high = static_cast<char>(unit >> 8);
    const auto low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

} // namespace

std::optional<std::string> encodeUtf16(std::string_view utf8, bool bigEndian)
{
    if (!isValidUtf8(utf8))
        return std::nullopt;
    std::string out;
    // Twice the size is always enough: one UTF-8 byte becomes at most two bytes, and the longer
    // forms do not grow by more.
    out.reserve(utf8.size() * 2);
    forEachCodePoint(utf8, [&](char32_t c) {
        if (c < 0x10000) {
            appendUnit(out, c, bigEndian);
        } else {
            // The 20 bits above 0x10000 are split in halves: U+1F600 leaves 0xF600, which gives
            // D83D and DE00.
            appendUnit(out, 0xD800 + ((c - 0x10000) >> 10), bigEndian);
            appendUnit(out, 0xDC00 + ((c - 0x10000) & 0x3FF), bigEndian);
        }
        return true;
    });
    return out;
}

std::optional<std::string> decodeCp932(std::string_view bytes)
{
    std::string out;
    // Room for pairs that become three bytes. Half-width katakana grow from one byte to three, so
    // the string may still have to grow.
    out.reserve(bytes.size() + bytes.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        std::uint16_t c = cp932::kSingleBytes[byte];
        if (c == cp932::kLeadByte) {
            // Steps on to the trail byte; a lead byte at the very end has none.
            if (++i == bytes.size())
                return std::nullopt;
            const int trail = static_cast<unsigned char>(bytes[i]) - cp932::kFirstTrail;
            if (trail < 0 || trail >= cp932::kTrailCount)
                return std::nullopt;
            const unsigned char *const leads = cp932::kLeadBytes;
            // The search needs kLeadBytes in rising order and takes for granted that each byte
            // marked kLeadByte is listed there; the row is not checked for a match.
            const std::size_t row = static_cast<std::size_t>(
                std::lower_bound(leads, leads + cp932::kLeadCount, byte) - leads);
            c = cp932::kDoubleBytes[row][trail];
            if (c == 0)
                return std::nullopt;
        } else if (c == cp932::kNotACharacter) {
            return std::nullopt;
        }
        appendUtf8(out, c);
    }
    return out;
}

std::optional<std::string> decodeUtf16(std::string_view bytes, bool bigEndian)
{
    // A unit is two bytes, and this check lets unitAt read i + 1 without one of its own.
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    const auto unitAt = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(bigEndian ? first << 8 | second : second << 8 | first);
    };
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        char32_t c = unitAt(i);
        // A low surrogate is valid only after a high one, and those are consumed together below.
        if (c >= 0xDC00 && c <= 0xDFFF)
            return std::nullopt;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 2 >= bytes.size())
                return std::nullopt;
            const char32_t low = unitAt(i + 2);
            if (low < 0xDC00 || low > 0xDFFF)
                return std::nullopt;
            // Undoes the split in encodeUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            // The extra step of 2 passes over the low unit.
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        }
        appendUtf8(out, c);
    }
    return out;
}

bool isValidUtf8(std::string_view bytes)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char lead = byte(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        // The second byte's allowed range, narrowed below for four lead bytes; that alone rules
        // out the remaining overlong forms, surrogates and too large values.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        // C0 and C1 are left out because they could only start overlong forms of ASCII.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0; // overlong
            if (lead == 0xED)
                high = 0x9F; // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // F0 80 to F0 8F would spell code points below U+10000, which fit in three bytes.
            if (lead == 0xF0)
                low = 0x90;
            if (lead == 0xF4)
                high = 0x8F; // above U+10FFFF
        } else {
            return false;
        }
        // Has to precede the reads of the following bytes, which would otherwise run past a
        // sequence cut short.
        if (i + length > bytes.size())
            return false;
        if (byte(i + 1) < low || byte(i + 1) > high)
            return false;
        for (std::size_t k = 2; k < length; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}

std::optional<std::string> encodeCp932(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    if (!encodeInto(utf8, out))
        return std::nullopt;
    return out;
}

EncodedLines encodeCp932Lines(const std::vector<std::string> &lines)
{
    EncodedLines result;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!encodeInto(lines[i], result.bytes, &result.failedCharacter)) {
            // Drops the lines already encoded, so a caller cannot write half a file by mistake.
            result.bytes.clear();
            result.failedLine = static_cast<int>(i);
            return result;
        }
        result.bytes += "\r\n";
    }
    return result;
}

} // namespace soukan
