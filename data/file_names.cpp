// Names are never converted on their way to the file system: only what is shown is decoded.
#include "data/file_names.h"

#include "data/cp932.h"

#include <dirent.h>
#include <sys/stat.h>

namespace soukan {
namespace {

// Length of the valid UTF-8 sequence at `i`, or 0.
std::size_t utf8Sequence(std::string_view bytes, std::size_t i)
{
    for (std::size_t length = 1; length <= 4 && i + length <= bytes.size(); ++length) {
        if (isValidUtf8(bytes.substr(i, length)))
            return length;
    }
    return 0;
}

} // namespace

std::string shownFileName(std::string_view name)
{
    if (isValidUtf8(name))
        return std::string(name);
    if (const auto cp932 = decodeCp932(name))
        return *cp932;
    std::string shown;
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t length = utf8Sequence(name, i);
        if (length == 0) {
            shown += "\xEF\xBF\xBD";
            ++i;
        } else {
            shown += name.substr(i, length);
            i += length;
        }
    }
    return shown;
}

std::string shownPath(std::string_view path)
{
    std::string shown;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        shown += shownFileName(path.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos)
            return shown;
        shown += '/';
        start = slash + 1;
    }
}

std::vector<std::string> folderFileNames(const std::string &folder)
{
    std::vector<std::string> names;
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.empty() || name[0] == '.')
            continue;
        struct stat info
        {
        };
        // A link counts as what it points to; a broken one is no file.
        if (::stat((folder + "/" + name).c_str(), &info) == 0 && S_ISREG(info.st_mode))
            names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

std::string fileNameBytes(const std::string &folder, const std::string &shown)
{
    struct stat info
    {
    };
    if (shown.empty() || ::lstat((folder + "/" + shown).c_str(), &info) == 0)
        return shown;
    std::string found;
    int matches = 0;
    for (const std::string &name : folderFileNames(folder)) {
        if (name != shown && shownFileName(name) == shown) {
            found = name;
            ++matches;
        }
    }
    // Two names shown alike (each with a replacement mark) name neither.
    return matches == 1 ? found : shown;
}

} // namespace soukan
