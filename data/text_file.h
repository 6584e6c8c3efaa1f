// Text files of lines: read in CP932, UTF-8 or UTF-16 with a bound on what is read, written in
// CP932 with CR LF; UTF-8 lines in memory.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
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
    NotText,          // the bytes are neither CP932 nor UTF-8 (nor UTF-16 after its BOM)
    LineTooLong,      // `line` is longer than kMaxLineBytes
    MixedLayout,      // `line` of a file of columns has no separator among rows that have one
    BrokenLink,       // a link whose target is missing stands at the name
    EncodingUnknown,  // an append whose file cannot be read far enough to know its encoding
    Other,            // any other system error: `systemError` holds its errno
};

// A file operation that failed; the window that asked turns it into a message.
struct FileError
{
    FileErrorKind kind = FileErrorKind::Other;
    std::string path;
    int line = -1; // the line (from 0) that NotRepresentable, LineTooLong or MixedLayout names
    int systemError = 0;       // errno for Other
    std::size_t lineLimit = 0; // LineTooLong: the longest line allowed, in bytes
    char32_t character = 0;    // NotRepresentable: the character that CP932 cannot hold
};

// No value needs more; a longer line is refused rather than read on.
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;

enum class TextEncoding
{
    Cp932,   // also plain ASCII and an empty file
    Utf8,    // no BOM: valid UTF-8 throughout, with a three- or four-byte sequence
    Utf8Bom, // the BOM EF BB BF
    Utf16Le, // the BOM FF FE
    Utf16Be, // the BOM FE FF
};

struct ReadLinesResult
{
    std::vector<std::string> lines;
    bool more = false; // the file goes on past the lines asked for
    TextEncoding encoding = TextEncoding::Cp932;
    std::optional<FileError> error;
};

// Reads at most `maxLines` lines, in chunks, and stops at the first byte of the line after
// them, so that a huge or growing file costs no more than the lines kept. CR LF, a bare LF
// and a bare CR end a line; a last line without its end is still a line; a file that ends with
// its line end holds no extra empty line. The encoding is decided by the BOM, else UTF-8 when
// the bytes are valid UTF-8 throughout and hold a three- or four-byte sequence (Japanese in
// UTF-8 always does; half-width katakana pairs in CP932, such as ﾂｷ = C2 B7, never do), else
// CP932; bytes that are none of these, or a NUL character, give NotText. A line longer than
// `maxLineBytes` (as UTF-8 text; twice that in UTF-16 bytes) gives LineTooLong.
ReadLinesResult readTextLines(const std::string &path, std::size_t maxLines,
                              std::size_t maxLineBytes = kMaxLineBytes);

// The same rules on bytes in memory (errors carry no path).
ReadLinesResult textLinesFromBytes(std::string_view bytes, std::size_t maxLines,
                                   std::size_t maxLineBytes = kMaxLineBytes);

enum class WriteMode
{
    Replace, // the file holds exactly these lines afterwards, or is left as it was
    Append,  // the lines follow what the file held; created when missing, never cut
};

// Every line is written followed by CR LF. When a line cannot be encoded nothing is written.
// Replace goes through a temporary file in the same folder and a rename, so that a failure
// never leaves a half-written file. Append writes only into a regular file or a new name,
// never blocks on a pipe, first ends a last line that lacks its line end, and takes back what
// it wrote (or the file it created) when the write fails. Neither gives set-user-ID,
// set-group-ID or sticky bits to what it creates. `encoding` is that of the lines written; a
// BOM is never written, so it is for appending to a file that has one.
std::optional<FileError> writeTextLines(const std::string &path,
                                        const std::vector<std::string> &lines, WriteMode mode,
                                        TextEncoding encoding = TextEncoding::Cp932);

// The error of a failed system call on `path`, from its errno.
FileError errorFromErrno(int error, const std::string &path);

// Whether a folder can be listed, with the reason when it cannot.
std::optional<FileError> probeDirectory(const std::string &path);

// Writes every byte to the descriptor, again after a signal: 0, or the errno of the write that
// failed.
int writeAll(int fd, std::string_view bytes);

} // namespace soukan
