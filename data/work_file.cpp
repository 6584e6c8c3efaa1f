// The work file and the reading of pairs from it.
#include "data/work_file.h"

#include "data/conversions.h"

namespace soukan {

std::optional<FileError> WorkFile::write(const std::vector<std::string> &lines)
{
    return writeTextLines(name, lines, WriteMode::Replace);
}

std::optional<FileError> WorkFile::reset()
{
    return writeTextLines(name, {std::string()}, WriteMode::Replace);
}

// Takes the lines two at a time, x then y, and stops at the first error, so the caller gets either
// a whole data set or an empty one with the reason.
PairReadResult pairsFromLines(const std::vector<std::string> &lines)
{
    PairReadResult result;
    std::size_t line = 0;
    // The number of the pair being read, and also its index in x and y, so filling starts at slot
    // 1. Four good lines leave k at 3 and n at 2; no lines at all give n = 0 without an error.
    int k = 1;
    while (line < lines.size()) {
        // Tested before the pair's x is stored, which keeps k within kMaxPairs as an index.
        if (k > PairSet::kMaxPairs) {
            result.error =
                PairReadError{PairReadError::Kind::TooManyPairs, k, Axis::X, lines[line], {}};
            break;
        }
        for (const Axis axis : {Axis::X, Axis::Y}) {
            // Can hold only for Y, since the outer loop has just found a line for X. Five lines
            // end here with pair 3.
            if (line >= lines.size()) {
                result.error = PairReadError{PairReadError::Kind::MissingY, k, axis, {}, {}};
                break;
            }
            const std::string &text = lines[line++];
            const DataValue value = parseDataValue(text);
            if (!value.ok()) {
                const auto kind = *value.error == DataValueError::OutOfRange
                                      ? PairReadError::Kind::OutOfRange
                                      : PairReadError::Kind::NotANumber;
                result.error = PairReadError{kind, k, axis, text, {}};
                break;
            }
            (axis == Axis::X ? result.pairs.x : result.pairs.y)[static_cast<std::size_t>(k)] =
                value.value;
        }
        // The breaks above leave only the axis loop; this one ends the reading.
        if (result.error)
            break;
        ++k;
    }
    if (result.error)
        result.pairs = PairSet{};
    else
        result.pairs.n = k - 1;
    // Runs on both outcomes, once n is settled.
    widenPairs(result.pairs);
    return result;
}

PairReadResult readPairs(const std::string &path)
{
    // A 61st pair is refused at its x line, so nothing past the 121st line matters.
    ReadLinesResult file = readTextLines(path, 2 * PairSet::kMaxPairs + 1);
    if (file.error) {
        PairReadResult result;
        result.error =
            PairReadError{PairReadError::Kind::FileUnreadable, 0, Axis::X, {}, *file.error};
        return result;
    }
    return pairsFromLines(file.lines);
}

} // namespace soukan
