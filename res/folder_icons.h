// The directory list's two folder icons as XPM data, which Qt reads without its image plugins.
#pragma once

namespace soukan {

// clang-format off
inline const char *const kFolderClosedXpm[] = {
    "16 16 6 1",
    "  c None",
    ". c #1F5FB0",
    "a c #A8CBF0",
    "b c #79AEE8",
    "c c #5A96DC",
    "d c #3A78C8",
    "                ",
    "                ",
    "  .....         ",
    " .aaaaa.        ",
    ".aaaaaaa....... ",
    ".aaaaaaaaaaaaaa.",
    "................",
    ".bbbbbbbbbbbbbb.",
    ".bbbbbbbbbbbbbb.",
    ".bbbbbbbbbbbbbb.",
    ".cccccccccccccc.",
    ".cccccccccccccc.",
    ".cccccccccccccc.",
    ".dddddddddddddd.",
    "................",
    "                ",
};

// The header string promises 16 columns, 16 rows, 6 colours and one character per pixel, so six
// colour lines and then sixteen rows of exactly 16 characters must follow. Trailing blanks are
// pixels too and cannot be trimmed; a row or colour added or removed needs a new count in the
// header. The blank maps to None, which leaves those pixels transparent.
inline const char *const kFolderOpenXpm[] = {
    "16 16 6 1",
    "  c None",
    ". c #1F5FB0",
    "a c #A8CBF0",
    "b c #79AEE8",
    "c c #5A96DC",
    "d c #3A78C8",
    "                ",
    "                ",
    "  .....         ",
    " .aaaaa.        ",
    ".aaaaaaa......  ",
    ".aaaaaaaaaaaaa. ",
    ".aa.............",
    ".a.bbbbbbbbbbbb.",
    ".a.bbbbbbbbbbb. ",
    "..bbbbbbbbbbbb. ",
    "..ccccccccccc.  ",
    ".cccccccccccc.  ",
    ".ccccccccccc.   ",
    ".dddddddddd.    ",
    "............    ",
    "                ",
};
// clang-format on

} // namespace soukan
