// Writes data/cp932_table.cpp from glibc's iconv CP932: the complete mapping both ways, so that
// every build, WebAssembly included (whose iconv has no CP932), reads and writes the same bytes.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iconv.h>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr std::uint16_t kLeadByte = 0xFFFE;
constexpr std::uint16_t kNotACharacter = 0xFFFF;
constexpr int kFirstTrail = 0x40;
constexpr int kLastTrail = 0xFC;

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "make_cp932_table: %s\n", what);
    std::exit(1);
}

// The code points that iconv reads `bytes` as; empty with `error` set when it refuses them.
std::u32string decode(iconv_t cd, const std::string &bytes, int &error)
{
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char32_t buffer[8];
    char *in = const_cast<char *>(bytes.data());
    std::size_t inLeft = bytes.size();
    char *out = reinterpret_cast<char *>(buffer);
    std::size_t outLeft = sizeof buffer;
    error = iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1) ? errno : 0;
    if (error != 0)
        return {};
    return std::u32string(buffer, reinterpret_cast<char32_t *>(out));
}

// The CP932 bytes iconv writes for one code point, empty when it cannot (or, for the tag
// characters U+E0000 to U+E007F, when it drops them, which data/cp932.cpp does too).
std::string encode(iconv_t cd, char32_t codePoint, bool &ok)
{
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char buffer[8];
    char *in = reinterpret_cast<char *>(&codePoint);
    std::size_t inLeft = sizeof codePoint;
    char *out = buffer;
    std::size_t outLeft = sizeof buffer;
    ok = iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
    return ok ? std::string(buffer, out) : std::string();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        fail("usage: make_cp932_table OUTPUT.cpp");
    iconv_t decoder = iconv_open("UTF-32LE", "CP932");
    iconv_t encoder = iconv_open("CP932", "UTF-32LE");
    if (decoder == reinterpret_cast<iconv_t>(-1) || encoder == reinterpret_cast<iconv_t>(-1))
        fail("the C library has no CP932");

    std::vector<std::uint16_t> single(256, kNotACharacter);
    std::vector<int> leads;
    std::map<int, std::vector<std::uint16_t>> rows;
    std::map<char32_t, int> firstBytes; // the first bytes that read as each code point
    for (int b = 0; b < 256; ++b) {
        int error = 0;
        const std::u32string text = decode(decoder, std::string(1, static_cast<char>(b)), error);
        if (error == EINVAL) {
            single[b] = kLeadByte;
            leads.push_back(b);
        } else if (error == 0) {
            if (text.size() != 1 || text[0] >= 0xFFFE)
                fail("a single byte reads as other than one BMP character");
            single[b] = static_cast<std::uint16_t>(text[0]);
            firstBytes.emplace(text[0], b);
        }
    }
    for (int lead : leads) {
        std::vector<std::uint16_t> &row = rows[lead];
        row.assign(kLastTrail - kFirstTrail + 1, 0);
        for (int trail = 0; trail < 256; ++trail) {
            int error = 0;
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            const std::u32string text = decode(decoder, pair, error);
            if (error != 0)
                continue;
            if (text.size() != 1 || text[0] == 0 || text[0] > 0xFFFD || trail < kFirstTrail ||
                trail > kLastTrail)
                fail("a pair reads as other than one BMP character, or its trail is unusual");
            row[static_cast<std::size_t>(trail - kFirstTrail)] =
                static_cast<std::uint16_t>(text[0]);
            firstBytes.emplace(text[0], lead * 256 + trail);
        }
    }

    // Where iconv writes other bytes than the first that read back.
    std::vector<std::pair<char32_t, int>> choices;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        bool ok = false;
        const std::string bytes = encode(encoder, c, ok);
        if (c > 0xFFFF) {
            const bool tag = c >> 7 == 0xE0000 >> 7;
            if (ok != tag || !bytes.empty())
                fail("a code point beyond the BMP is written, or a tag character is not dropped");
            continue;
        }
        if (ok && bytes.empty())
            fail("a code point of the BMP is dropped");
        int written = kNotACharacter;
        if (bytes.size() == 1)
            written = static_cast<unsigned char>(bytes[0]);
        else if (bytes.size() == 2)
            written =
                static_cast<unsigned char>(bytes[0]) * 256 + static_cast<unsigned char>(bytes[1]);
        else if (!bytes.empty())
            fail("a code point is written as more than two bytes");
        const auto first = firstBytes.find(c);
        const int expected = first == firstBytes.end() ? kNotACharacter : first->second;
        if (written != expected)
            choices.emplace_back(c, written);
    }

    std::FILE *out = std::fopen(argv[1], "w");
    if (out == nullptr)
        fail("cannot write the output");
    std::fprintf(
        out, "// CP932 as glibc's iconv maps it; written by tools/make_cp932_table, do not edit.\n"
             "#include \"data/cp932_table.h\"\n\n"
             "namespace soukan::cp932 {\n\n"
             "// clang-format off\n"
             "const std::uint16_t kSingleBytes[256] = {\n");
    for (int b = 0; b < 256; ++b)
        std::fprintf(out, "%s0x%04X,%s", b % 8 == 0 ? "    " : " ", single[b],
                     b % 8 == 7 ? "\n" : "");
    std::fprintf(
        out, "};\n\nconst std::size_t kLeadCount = %zu;\n\nconst unsigned char kLeadBytes[] = {\n",
        leads.size());
    for (std::size_t i = 0; i < leads.size(); ++i)
        std::fprintf(out, "%s0x%02X,%s", i % 12 == 0 ? "    " : " ", leads[i],
                     i % 12 == 11 || i + 1 == leads.size() ? "\n" : "");
    std::fprintf(out, "};\n\nconst std::uint16_t kDoubleBytes[][kTrailCount] = {\n");
    for (int lead : leads) {
        std::fprintf(out, "    {// 0x%02X\n", lead);
        const std::vector<std::uint16_t> &row = rows[lead];
        for (std::size_t i = 0; i < row.size(); ++i)
            std::fprintf(out, "%s0x%04X,%s", i % 12 == 0 ? "     " : " ", row[i],
                         i % 12 == 11 || i + 1 == row.size() ? "\n" : "");
        std::fprintf(out, "    },\n");
    }
    std::fprintf(out,
                 "};\n\nconst std::size_t kEncoderChoiceCount = %zu;\n\n"
                 "const EncoderChoice kEncoderChoices[] = {\n",
                 choices.size());
    for (std::size_t i = 0; i < choices.size(); ++i)
        std::fprintf(out, "%s{0x%04X, 0x%04X},%s", i % 6 == 0 ? "    " : " ",
                     static_cast<unsigned>(choices[i].first),
                     static_cast<unsigned>(choices[i].second),
                     i % 6 == 5 || i + 1 == choices.size() ? "\n" : "");
    std::fprintf(out, "};\n// clang-format on\n\n} // namespace soukan::cp932\n");
    if (std::fclose(out) != 0)
        fail("cannot write the output");
    iconv_close(decoder);
    iconv_close(encoder);
    return 0;
}
