// File names as the file system holds them (bytes) and as the windows show them (UTF-8): a folder
// unpacked from an old archive made on Windows holds CP932 names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace soukan {

// The name as shown: UTF-8 as it is; else CP932 where the bytes are valid CP932; else UTF-8
// with U+FFFD for each byte that does not fit.
std::string shownFileName(std::string_view name);

// The same for each part of a path between "/".
std::string shownPath(std::string_view path);

// The plain files of a folder (links to plain files included, hidden dot files left out), by
// their bytes, in no particular order; empty when the folder cannot be listed.
std::vector<std::string> folderFileNames(const std::string &folder);

// The bytes of the file a name typed (or shown) in `folder` stands for: the name's own UTF-8
// bytes where something has that name, else the one file of the folder shown by that name,
// else the UTF-8 bytes (a new file).
std::string fileNameBytes(const std::string &folder, const std::string &shown);

} // namespace soukan
