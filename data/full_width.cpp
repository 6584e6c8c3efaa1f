// Full-width number characters as one UTF-8 byte triple each, so a plain byte scan finds them.
#include "data/full_width.h"

#include "data/conversions.h"

#include <optional>

namespace soukan {
namespace {

// The ASCII form of the three-byte UTF-8 sequence at `at`, if it is one that converts. A lead
// byte never occurs inside another sequence, so a match is always a whole character.
std::optional<char> halfWidthAt(std::string_view text, std::size_t at)
{
    if (at + 3 > text.size())
        return std::nullopt;
    const auto b0 = static_cast<unsigned char>(text[at]);
    const auto b1 = static_cast<unsigned char>(text[at + 1]);
    const auto b2 = static_cast<unsigned char>(text[at + 2]);
    if (b0 == 0xE3 && b1 == 0x80 && b2 == 0x80)
        return ' '; // U+3000
    if (b0 == 0xE2 && b1 == 0x88 && b2 == 0x92)
        return '-'; // U+2212
    if (b0 != 0xEF)
        return std::nullopt;
    if (b1 == 0xBC) { // U+FF00 … U+FF3F
        if (b2 >= 0x90 && b2 <= 0x99)
            return static_cast<char>('0' + (b2 - 0x90));
        switch (b2) {
        case 0x8B:
            return '+';
        case 0x8D:
            return '-';
        case 0x8E:
            return '.';
        case 0xA5:
            return 'E';
        default:
            return std::nullopt;
        }
    }
    if (b1 == 0xBD && b2 == 0x85) // U+FF45
        return 'e';
    return std::nullopt;
}

} // namespace

std::string halfWidthCharacters(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const auto ascii = halfWidthAt(text, i)) {
            out.push_back(*ascii);
            i += 3;
        } else {
            out.push_back(text[i]);
            ++i;
        }
    }
    return out;
}

std::string toHalfWidthNumber(std::string_view text)
{
    std::string ascii = halfWidthCharacters(text);
    if (ascii.size() == text.size())
        return std::string(text);
    // A number too large for a single is still a number; readPairs names it as such.
    const DataValue value = parseDataValue(ascii);
    if (value.ok() || value.error == DataValueError::OutOfRange)
        return ascii;
    return std::string(text);
}

bool hasFullWidthNumber(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if (halfWidthAt(text, i))
            return toHalfWidthNumber(text) != text;
    return false;
}

std::string onOneLine(std::string_view raw)
{
    const auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
    std::string kept;
    kept.reserve(raw.size());
    for (const char c : raw) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 0x20 && byte != 0x7F) || c == '\t' || isBreak(c))
            kept.push_back(c);
    }
    const std::string_view text = kept;
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBreak(text[begin]))
        ++begin;
    while (end > begin && isBreak(text[end - 1]))
        --end;
    std::string out;
    out.reserve(end - begin);
    for (std::size_t i = begin; i < end; ++i) {
        if (!isBreak(text[i])) {
            out.push_back(text[i]);
            continue;
        }
        if (text[i] == '\r' && i + 1 < end && text[i + 1] == '\n')
            ++i;
        out.push_back(' ');
    }
    return out;
}

} // namespace soukan
