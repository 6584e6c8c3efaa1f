// readPairs on a real file of any bytes: either 0 to 60 pairs, one per two lines, every value
// finite, or one error that names a pair from 1 to 61 (or the file) and leaves the data set
// empty; and the file reader agrees with the same bytes read in memory.
#include "data/conversions.h"
#include "data/cp932.h"
#include "data/text_file.h"
#include "data/work_file.h"
#include "support.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using soukan::PairReadError;

const fuzz::ScratchFolder &scratch()
{
    static const fuzz::ScratchFolder folder;
    return folder;
}

// Counted on the raw bytes: CP932 and UTF-8 never use CR or LF inside a character, so CR LF,
// a bare LF and a bare CR each end a line, and a last line without its end still counts.
std::size_t countLines(std::string_view bytes)
{
    std::size_t lines = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        lines += bytes[i] == '\n' || bytes[i] == '\r';
    }
    if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r')
        ++lines;
    return lines;
}

bool isUtf16(std::string_view bytes)
{
    return bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF";
}

bool samePairs(const soukan::PairSet &a, const soukan::PairSet &b)
{
    return a.n == b.n && std::memcmp(a.x.data(), b.x.data(), sizeof a.x) == 0 &&
           std::memcmp(a.y.data(), b.y.data(), sizeof a.y) == 0;
}

bool sameError(const PairReadError &a, const PairReadError &b)
{
    return a.kind == b.kind && a.pair == b.pair && a.axis == b.axis && a.text == b.text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    scratch();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes = fuzz::asText(data, size);
    const std::string path = scratch().file("sagyoFile.txt");
    fuzz::require(fuzz::writeWholeFile(path, bytes));
    const soukan::PairReadResult result = soukan::readPairs(path);
    ::unlink(path.c_str());

    // The same bytes in memory: the same lines, the same refusal of the file.
    const soukan::ReadLinesResult decoded = soukan::textLinesFromBytes(bytes, 121);
    const soukan::PairSet empty;
    if (decoded.error) {
        fuzz::require(!result.ok() && samePairs(result.pairs, empty));
        fuzz::require(result.error->kind == PairReadError::Kind::FileUnreadable);
        fuzz::require(result.error->file.kind == decoded.error->kind);
        fuzz::require(decoded.error->kind == soukan::FileErrorKind::NotText ||
                      decoded.error->kind == soukan::FileErrorKind::LineTooLong);
        return 0;
    }
    const std::size_t lines = decoded.lines.size();
    fuzz::require(lines <= 121 && (!decoded.more || lines == 121));
    if (!isUtf16(bytes)) {
        const std::size_t counted =
            countLines(bytes.substr(decoded.encoding == soukan::TextEncoding::Utf8Bom ? 3 : 0));
        fuzz::require(lines == std::min<std::size_t>(counted, 121));
        fuzz::require(decoded.more == (counted > 121));
    }
    for (const std::string &line : decoded.lines)
        fuzz::require(line.find_first_of("\r\n") == std::string::npos);
    if (result.ok()) {
        fuzz::require(lines % 2 == 0 && lines <= 120);
        fuzz::require(result.pairs.n == static_cast<int>(lines / 2));
        for (int k = 0; k <= soukan::PairSet::kMaxPairs; ++k) {
            const auto i = static_cast<std::size_t>(k);
            fuzz::require(std::isfinite(result.pairs.x[i]) && std::isfinite(result.pairs.y[i]));
            if (k == 0 || k > result.pairs.n)
                fuzz::require(result.pairs.x[i] == 0.0f && result.pairs.y[i] == 0.0f);
        }
    } else {
        const PairReadError &error = *result.error;
        fuzz::require(samePairs(result.pairs, empty));
        fuzz::require(error.kind != PairReadError::Kind::FileUnreadable);
        fuzz::require(error.pair >= 1 && error.pair <= 61);
        // The named pair exists in the file, or is the one that a missing y line leaves open.
        fuzz::require(static_cast<std::size_t>(error.pair) <= (lines + 1) / 2);
        switch (error.kind) {
        case PairReadError::Kind::MissingY:
            fuzz::require(lines % 2 == 1 && error.axis == soukan::Axis::Y);
            fuzz::require(static_cast<std::size_t>(error.pair) == (lines + 1) / 2);
            break;
        case PairReadError::Kind::TooManyPairs:
            fuzz::require(lines > 120 && error.pair == 61 && error.axis == soukan::Axis::X);
            break;
        case PairReadError::Kind::NotANumber:
        case PairReadError::Kind::OutOfRange: {
            const soukan::DataValue value = soukan::parseDataValue(error.text);
            fuzz::require(!value.ok());
            fuzz::require((*value.error == soukan::DataValueError::OutOfRange) ==
                          (error.kind == PairReadError::Kind::OutOfRange));
            break;
        }
        case PairReadError::Kind::FileUnreadable:
            break;
        }
        // The error names the first line that fails: every line before it is a value.
        std::size_t failed =
            2 * static_cast<std::size_t>(error.pair - 1) + (error.axis == soukan::Axis::Y ? 1 : 0);
        if (error.kind == PairReadError::Kind::MissingY)
            failed = lines;
        if (error.kind == PairReadError::Kind::TooManyPairs)
            failed = 120;
        fuzz::require(failed <= lines);
        for (std::size_t i = 0; i < failed; ++i)
            fuzz::require(soukan::parseDataValue(decoded.lines[i]).ok());
        if (failed < lines && error.kind != PairReadError::Kind::TooManyPairs)
            fuzz::require(decoded.lines[failed] == error.text);
    }

    const soukan::PairReadResult inMemory = soukan::pairsFromLines(decoded.lines);
    fuzz::require(result.ok() == inMemory.ok());
    fuzz::require(samePairs(result.pairs, inMemory.pairs));
    if (!result.ok())
        fuzz::require(sameError(*result.error, *inMemory.error));
    return 0;
}
