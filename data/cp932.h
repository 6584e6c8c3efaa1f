// CP932 (the Shift_JIS code page of the text files) to and from UTF-8, through iconv.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace soukan {

// Bytes that are not valid CP932 become U+FFFD; never fails.
std::string decodeCp932(std::string_view bytes);

// Nothing when the text holds a character that CP932 cannot hold (an emoji, say).
std::optional<std::string> encodeCp932(std::string_view utf8);

// Lines as CP932 bytes, each followed by CR LF; `failedLine` names the first line (from 0) that
// CP932 cannot hold, and then `bytes` is empty.
struct EncodedLines
{
    std::string bytes;
    int failedLine = -1;
};
EncodedLines encodeCp932Lines(const std::vector<std::string> &lines);

} // namespace soukan
