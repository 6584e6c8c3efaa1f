// Text files of lines: CP932 with CR LF on disk, UTF-8 lines in memory.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace soukan {

enum class FileErrorKind
{
    EmptyName,        // no file name was given
    NotFound,         // the file (or a folder on its path) does not exist
    IsDirectory,      // the name is a folder
    PermissionDenied, // the file system refuses access
    NotADirectory,    // a part of the path is a file
    DiskFull,         // no space left
    NotAFile,         // a device, pipe or socket: no file of lines, and it may never end
    NotRepresentable, // a line holds a character that CP932 cannot hold
    Other,            // any other system error
};

// A file operation that failed; the window that asked turns it into a message.
struct FileError
{
    FileErrorKind kind = FileErrorKind::Other;
    std::string path;
    int line = -1;      // NotRepresentable: the line (from 0) that could not be written
    std::string detail; // the system's own words for Other
};

struct ReadLinesResult
{
    std::vector<std::string> lines;
    std::optional<FileError> error;
};

// CR LF or a bare LF ends a line; a last line without its end is still a line; a file that
// ends with its line end holds no extra empty line. Invalid CP932 bytes become U+FFFD.
ReadLinesResult readTextLines(const std::string &path);

enum class WriteMode
{
    Replace, // the file holds exactly these lines afterwards, or is left as it was
    Append,  // the lines follow what the file held; created when missing, never cut
};

// Every line is written followed by CR LF. When a line cannot be encoded nothing is written.
// Replace goes through a temporary file in the same folder and a rename, so that a failure
// never leaves a half-written file.
std::optional<FileError> writeTextLines(const std::string &path,
                                        const std::vector<std::string> &lines, WriteMode mode);

// The error of a failed system call on `path`, from its errno.
FileError errorFromErrno(int error, const std::string &path);

// Whether a folder can be listed, with the reason when it cannot.
std::optional<FileError> probeDirectory(const std::string &path);

// Splits decoded text into lines as readTextLines does.
std::vector<std::string> splitLines(std::string_view text);

} // namespace soukan
