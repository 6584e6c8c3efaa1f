// What a designed text box keeps of a committed input, without a toolkit: the rules the
// desktop's boxes apply while they are edited, for the browser's boxes, which are not Qt's.
#pragma once

#include <string>
#include <string_view>

namespace soukan {

enum class BoxKind
{
    GridValue,  // Form1's Text1(i): one line, a full-width number as ASCII, a file line's bytes
    FileName,   // Form1's txtTargetFile: one line
    RangeValue, // the one-line range boxes of Form2 and Form3: one line, a number as ASCII
    RangeLines, // Form3's xxmax: several lines, each line judged as a number of its own
};

struct CommittedText
{
    std::string text;
    std::string message; // what the box says about the input; empty for nothing
};

// The text `kind` shows after an input that left `typed` in it (UTF-8 in and out).
CommittedText committedBoxText(BoxKind kind, std::string_view typed);

} // namespace soukan
