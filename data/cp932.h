// CP932 (the Shift_JIS code page of the text files) to and from UTF-8, as glibc maps it, and the
// other encodings that files from current tools arrive in.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace soukan {

// UTF-8 text as UTF-16 code units without a BOM; nothing when the text is not valid UTF-8.
std::optional<std::string> encodeUtf16(std::string_view utf8, bool bigEndian);

// Nothing when the bytes are not valid CP932.
std::optional<std::string> decodeCp932(std::string_view bytes);

// UTF-16 code units (without their BOM) as UTF-8; nothing when they are not valid UTF-16.
std::optional<std::string> decodeUtf16(std::string_view bytes, bool bigEndian);

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes);

// The UTF-8 bytes of one code point (not a surrogate, at most U+10FFFF) added to `out`.
void appendUtf8(std::string &out, char32_t c);

// Nothing when the text holds a character that CP932 cannot hold (an emoji, say).
std::optional<std::string> encodeCp932(std::string_view utf8);

// Lines as CP932 bytes, each followed by CR LF; `failedLine` names the first line (from 0) that
// CP932 cannot hold, and then `bytes` is empty; `failedCharacter` is that character.
struct EncodedLines
{
    std::string bytes;
    int failedLine = -1;
    char32_t failedCharacter = 0;
};
EncodedLines encodeCp932Lines(const std::vector<std::string> &lines);

} // namespace soukan
