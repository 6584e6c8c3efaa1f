// Files written whole from bytes in memory (printed pages): never through a link, never onto a
// pipe or device, and nothing left behind when the write fails.
#pragma once

#include "data/text_file.h"

#include <optional>
#include <string>
#include <string_view>

namespace soukan {

struct NewFileResult
{
    // The name was already taken (a file, folder, link, pipe or device): nothing was opened.
    bool nameTaken = false;
    std::optional<FileError> error;
};

// Creates `path` as a new file holding exactly `bytes`. Fails with nameTaken when anything,
// even a dangling link, has that name; any other failure removes the file it created.
NewFileResult writeNewFile(const std::string &path, std::string_view bytes);

// Puts a new file holding `bytes` in place of the file or link `path` names (a link is replaced
// itself, its target left alone); a folder, pipe or device is refused. On a failure `path` is
// left as it was.
std::optional<FileError> replaceFileWith(const std::string &path, std::string_view bytes);

} // namespace soukan
