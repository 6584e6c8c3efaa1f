// The work file sagyoFile.txt in the current directory, through which the data entry window
// hands its data set to the views and the test, and readPairs that reads it back.
#pragma once

#include "data/pair_set.h"
#include "data/text_file.h"

#include <optional>
#include <string>
#include <vector>

namespace soukan {

namespace WorkFile {
// Resolved against the current directory, which the application never changes.
inline constexpr const char *name = "sagyoFile.txt";

// Writes the grid's lines (Data state); the file is fully written or left as it was.
std::optional<FileError> write(const std::vector<std::string> &lines);

// Resets the file to one empty line, CR LF (Reset state).
std::optional<FileError> reset();
} // namespace WorkFile

enum class Axis
{
    X,
    Y
};

// Why the work file does not give a data set. The window that called readPairs shows it.
struct PairReadError
{
    enum class Kind
    {
        FileUnreadable, // the file itself: `file` says why
        NotANumber,     // the line of `pair`/`axis` is not a number; `text` quotes it
        OutOfRange,     // the line is a number beyond the single range
        MissingY,       // the last x has no y line
        TooManyPairs,   // a 61st pair follows the 60th
    };
    Kind kind = Kind::NotANumber;
    int pair = 0; // from 1
    Axis axis = Axis::X;
    std::string text;
    FileError file;
};

struct PairReadResult
{
    PairSet pairs;
    std::optional<PairReadError> error;
    bool ok() const { return !error; }
};

// Reads the pairs in file order. Any line that is not a value, a missing last y or more than
// 60 pairs gives an error and an empty PairSet: nothing is computed from part of a data set.
PairReadResult readPairs(const std::string &path = WorkFile::name);

// The same, from lines already read.
PairReadResult pairsFromLines(const std::vector<std::string> &lines);

} // namespace soukan
