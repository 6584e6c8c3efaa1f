// glibc's CP932 table also maps the look-alikes (U+301C 〜, U+2016 ‖ …) that typed Japanese uses.
#include "data/cp932.h"

#include <cerrno>
#include <iconv.h>

namespace soukan {
namespace {

class Converter
{
public:
    Converter(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~Converter()
    {
        if (valid())
            iconv_close(m_cd);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;
    bool valid() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t handle() const { return m_cd; }

private:
    iconv_t m_cd;
};

// Converts as much as possible; stops at the first byte sequence that cannot be converted and
// returns how many input bytes were used.
std::size_t convert(iconv_t cd, std::string_view input, std::string &out, int &error)
{
    char *in = const_cast<char *>(input.data());
    std::size_t inLeft = input.size();
    char buffer[1024];
    error = 0;
    while (inLeft > 0) {
        char *outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (rc == static_cast<std::size_t>(-1)) {
            if (errno == E2BIG)
                continue;
            error = errno;
            break;
        }
    }
    return input.size() - inLeft;
}

} // namespace

std::string decodeCp932(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    Converter converter("UTF-8", "CP932");
    if (!converter.valid()) {
        // No CP932 table: keep ASCII, mark the rest.
        for (unsigned char c : bytes)
            out += c < 0x80 ? std::string(1, static_cast<char>(c)) : std::string("\xEF\xBF\xBD");
        return out;
    }
    while (!bytes.empty()) {
        int error = 0;
        const std::size_t used = convert(converter.handle(), bytes, out, error);
        bytes.remove_prefix(used);
        if (bytes.empty())
            break;
        out += "\xEF\xBF\xBD";
        // A lead byte followed by an invalid trail byte drops only the lead byte, so that an
        // ASCII character after it survives.
        bytes.remove_prefix(1);
        iconv(converter.handle(), nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

namespace {

std::optional<std::string> decodeStrict(const char *from, std::string_view bytes)
{
    Converter converter("UTF-8", from);
    if (!converter.valid())
        return std::nullopt;
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    int error = 0;
    if (convert(converter.handle(), bytes, out, error) != bytes.size())
        return std::nullopt;
    return out;
}

} // namespace

std::optional<std::string> encodeUtf16(std::string_view utf8, bool bigEndian)
{
    Converter converter(bigEndian ? "UTF-16BE" : "UTF-16LE", "UTF-8");
    if (!converter.valid())
        return std::nullopt;
    std::string out;
    int error = 0;
    if (convert(converter.handle(), utf8, out, error) != utf8.size())
        return std::nullopt;
    return out;
}

std::optional<std::string> decodeCp932Strict(std::string_view bytes)
{
    return decodeStrict("CP932", bytes);
}

std::optional<std::string> decodeUtf16(std::string_view bytes, bool bigEndian)
{
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    return decodeStrict(bigEndian ? "UTF-16BE" : "UTF-16LE", bytes);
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
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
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
            if (lead == 0xF0)
                low = 0x90;
            if (lead == 0xF4)
                high = 0x8F; // above U+10FFFF
        } else {
            return false;
        }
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

namespace {

bool encodeInto(const Converter &converter, std::string_view utf8, std::string &out)
{
    int error = 0;
    const std::size_t used = convert(converter.handle(), utf8, out, error);
    char buffer[16];
    char *outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const bool flushed = iconv(converter.handle(), nullptr, nullptr, &outPtr, &outLeft) !=
                         static_cast<std::size_t>(-1);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    return used == utf8.size() && flushed;
}

} // namespace

std::optional<std::string> encodeCp932(std::string_view utf8)
{
    Converter converter("CP932", "UTF-8");
    if (!converter.valid())
        return std::nullopt;
    std::string out;
    out.reserve(utf8.size());
    if (!encodeInto(converter, utf8, out))
        return std::nullopt;
    return out;
}

EncodedLines encodeCp932Lines(const std::vector<std::string> &lines)
{
    EncodedLines result;
    Converter converter("CP932", "UTF-8");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!converter.valid() || !encodeInto(converter, lines[i], result.bytes)) {
            result.bytes.clear();
            result.failedLine = static_cast<int>(i);
            return result;
        }
        result.bytes += "\r\n";
    }
    return result;
}

} // namespace soukan
