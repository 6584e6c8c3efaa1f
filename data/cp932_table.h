// The CP932 code page as glibc's iconv maps it, in tables that data/cp932_table.cpp holds.
#pragma once

#include <cstddef>
#include <cstdint>

namespace soukan::cp932 {

// What a single byte is: its code point, or one of these two marks.
inline constexpr std::uint16_t kLeadByte = 0xFFFE;
inline constexpr std::uint16_t kNotACharacter = 0xFFFF;
extern const std::uint16_t kSingleBytes[256];

// The lead bytes in rising order; row i of kDoubleBytes holds the code points of kLeadBytes[i]
// followed by the trail bytes 0x40 to 0xFC, 0 where the pair is no character.
inline constexpr int kFirstTrail = 0x40;
inline constexpr int kTrailCount = 0xFC - 0x40 + 1;
extern const std::size_t kLeadCount;
extern const unsigned char kLeadBytes[];
extern const std::uint16_t kDoubleBytes[][kTrailCount];

// A code point is written as the first bytes (a single byte before the pairs, pairs in rising
// order) that read as it, except for these, sorted by code point: a second place of the same
// character that iconv writes instead, or a look-alike written in place of a character that
// CP932 lacks; kNotACharacter where a code point that reads back is never written.
struct EncoderChoice
{
    std::uint16_t codePoint;
    std::uint16_t bytes; // a single byte as 0x00XX, a pair as lead * 256 + trail
};
extern const std::size_t kEncoderChoiceCount;
extern const EncoderChoice kEncoderChoices[];

} // namespace soukan::cp932
