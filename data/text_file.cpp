// POSIX file access so that every failure reaches the user with its reason, and nothing a file
// holds can make the reading unbounded or the writing block.
#include "data/text_file.h"

#include "data/cp932.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace soukan {
namespace {

class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    // Closes now, so that a failure of the close (a full disk on NFS) is seen.
    int release()
    {
        const int rc = ::close(m_fd);
        m_fd = -1;
        return rc;
    }

private:
    int m_fd;
};

std::string directoryOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

FileError errorOf(FileErrorKind kind, const std::string &path, int line = -1)
{
    return FileError{kind, path, line, 0};
}

// Splits bytes into raw lines as they arrive, in code units of one byte or (after a UTF-16
// BOM) two, and says when no more bytes are wanted.
class LineCollector
{
public:
    LineCollector(std::size_t maxLines, std::size_t maxLineBytes)
        : m_maxLines(maxLines), m_maxLineBytes(maxLineBytes)
    {}

    // False once the lines asked for are complete or a line is too long.
    bool feed(std::string_view bytes)
    {
        if (m_done)
            return false;
        if (!m_decided) {
            m_head.append(bytes);
            if (m_head.size() < 3)
                return true;
            decide();
            bytes = m_headRest;
        }
        if (m_unit == 1)
            scanBytes(bytes);
        else
            scanUnits(bytes);
        return !m_done;
    }

    ReadLinesResult finish(const std::string &path)
    {
        if (!m_decided) {
            decide();
            if (m_unit == 1)
                scanBytes(m_headRest);
            else
                scanUnits(m_headRest);
        }
        if (m_inLine && !m_done)
            m_raw.push_back(std::move(m_line));
        ReadLinesResult result;
        result.more = m_more;
        result.encoding = m_encoding;
        if (m_tooLong >= 0) {
            result.error = errorOf(FileErrorKind::LineTooLong, path, m_tooLong);
            result.error->lineLimit = m_maxLineBytes;
            return result;
        }
        if (m_carry >= 0 || !decode(result)) {
            result.lines.clear();
            result.error = errorOf(FileErrorKind::NotText, path);
            return result;
        }
        // A line of CP932 or UTF-16 can grow as UTF-8; a box holds at most this much text.
        for (std::size_t i = 0; i < result.lines.size(); ++i) {
            if (result.lines[i].size() > m_maxLineBytes) {
                result.lines.clear();
                result.error = errorOf(FileErrorKind::LineTooLong, path, static_cast<int>(i));
                result.error->lineLimit = m_maxLineBytes;
                break;
            }
        }
        return result;
    }

private:
    void decide()
    {
        m_decided = true;
        const std::string_view head = m_head;
        std::size_t bom = 0;
        if (head.substr(0, 3) == "\xEF\xBB\xBF") {
            m_encoding = TextEncoding::Utf8Bom;
            bom = 3;
        } else if (head.substr(0, 2) == "\xFF\xFE") {
            m_encoding = TextEncoding::Utf16Le;
            bom = 2;
        } else if (head.substr(0, 2) == "\xFE\xFF") {
            m_encoding = TextEncoding::Utf16Be;
            bom = 2;
        }
        m_unit = m_encoding == TextEncoding::Utf16Le || m_encoding == TextEncoding::Utf16Be ? 2 : 1;
        m_headRest = head.substr(bom);
    }

    // A line begins: refused when it is one past the lines asked for.
    bool beginLine()
    {
        if (m_inLine)
            return true;
        if (m_raw.size() == m_maxLines) {
            m_more = true;
            m_done = true;
            return false;
        }
        m_inLine = true;
        return true;
    }

    void endLine()
    {
        if (!beginLine())
            return;
        m_raw.push_back(std::move(m_line));
        m_line.clear();
        m_inLine = false;
    }

    void append(std::string_view bytes)
    {
        if (!beginLine())
            return;
        // UTF-16 takes two bytes where UTF-8 takes one; the text's own length is checked later.
        if (m_line.size() + bytes.size() > m_maxLineBytes * static_cast<std::size_t>(m_unit)) {
            m_tooLong = static_cast<int>(m_raw.size());
            m_done = true;
            return;
        }
        m_line.append(bytes);
    }

    void scanBytes(std::string_view bytes)
    {
        while (!bytes.empty() && !m_done) {
            if (m_pendingCr) {
                m_pendingCr = false;
                if (bytes.front() == '\n') {
                    bytes.remove_prefix(1);
                    continue;
                }
            }
            const auto end = std::find_if(bytes.begin(), bytes.end(),
                                          [](char c) { return c == '\r' || c == '\n'; });
            const auto length = static_cast<std::size_t>(end - bytes.begin());
            if (length > 0)
                append(bytes.substr(0, length));
            if (m_done || end == bytes.end())
                return;
            m_pendingCr = *end == '\r';
            endLine();
            bytes.remove_prefix(length + 1);
        }
    }

    void scanUnits(std::string_view bytes)
    {
        for (std::size_t i = 0; i < bytes.size() && !m_done; ++i) {
            if (m_carry < 0) {
                m_carry = static_cast<unsigned char>(bytes[i]);
                continue;
            }
            const char pair[2] = {static_cast<char>(m_carry), bytes[i]};
            m_carry = -1;
            const bool big = m_encoding == TextEncoding::Utf16Be;
            const auto high = static_cast<unsigned char>(pair[big ? 0 : 1]);
            const auto low = static_cast<unsigned char>(pair[big ? 1 : 0]);
            const bool cr = high == 0 && low == '\r';
            const bool lf = high == 0 && low == '\n';
            if (m_pendingCr) {
                m_pendingCr = false;
                if (lf)
                    continue;
            }
            if (cr || lf) {
                m_pendingCr = cr;
                endLine();
            } else {
                append(std::string_view(pair, 2));
            }
        }
    }

    bool decode(ReadLinesResult &result) const
    {
        std::vector<std::string> &lines = result.lines;
        lines.reserve(m_raw.size());
        const auto hasNul = [](const std::string &line) {
            return line.find('\0') != std::string::npos;
        };
        switch (m_encoding) {
        case TextEncoding::Utf16Le:
        case TextEncoding::Utf16Be:
            for (const std::string &raw : m_raw) {
                auto text = decodeUtf16(raw, m_encoding == TextEncoding::Utf16Be);
                if (!text || hasNul(*text))
                    return false;
                lines.push_back(std::move(*text));
            }
            return true;
        case TextEncoding::Utf8Bom:
            for (const std::string &raw : m_raw) {
                if (!isValidUtf8(raw) || hasNul(raw))
                    return false;
                lines.push_back(raw);
            }
            return true;
        case TextEncoding::Cp932:
        case TextEncoding::Utf8:
            break;
        }
        bool ascii = true;
        bool utf8 = true;
        bool longSequence = false;
        for (const std::string &raw : m_raw) {
            if (hasNul(raw))
                return false;
            const bool lineAscii = std::all_of(raw.begin(), raw.end(), [](char c) {
                return static_cast<unsigned char>(c) < 0x80;
            });
            ascii = ascii && lineAscii;
            utf8 = utf8 && (lineAscii || isValidUtf8(raw));
            // In valid UTF-8 a byte from E0 on leads a three- or four-byte sequence.
            longSequence = longSequence || std::any_of(raw.begin(), raw.end(), [](char c) {
                               return static_cast<unsigned char>(c) >= 0xE0;
                           });
        }
        if (ascii) {
            lines = m_raw;
            return true;
        }
        // Valid UTF-8 with a three- or four-byte sequence wins even where the bytes also pair up
        // as CP932: all Japanese in UTF-8 does (あ is E3 81 82, 縺 and a lead byte in CP932).
        // Two-byte sequences alone are half-width katakana pairs in CP932 (ﾂｷ is C2 B7), which
        // the designed system wrote and read as CP932.
        std::vector<std::string> cp932;
        cp932.reserve(m_raw.size());
        for (const std::string &raw : m_raw) {
            auto text = decodeCp932(raw);
            if (!text)
                break;
            cp932.push_back(std::move(*text));
        }
        const bool isCp932 = cp932.size() == m_raw.size();
        // Bytes that are text both ways, and as UTF-8 hold a character that CP932 cannot: a
        // CP932 text whose bytes only happen to line up (鬟 then ｺ is E9 A3 BA, 飺 in UTF-8).
        // Read as UTF-8 it could never be saved where it came from.
        const bool utf8Fits =
            !isCp932 || std::all_of(m_raw.begin(), m_raw.end(),
                                    [](const auto &raw) { return encodeCp932(raw).has_value(); });
        if (utf8 && longSequence && utf8Fits) {
            result.encoding = TextEncoding::Utf8;
            lines = m_raw;
            return true;
        }
        if (!isCp932)
            return false;
        lines = std::move(cp932);
        return true;
    }

    std::size_t m_maxLines;
    std::size_t m_maxLineBytes;
    std::string m_head;
    std::string_view m_headRest;
    bool m_decided = false;
    TextEncoding m_encoding = TextEncoding::Cp932;
    int m_unit = 1;
    int m_carry = -1; // the first byte of a UTF-16 unit split between two chunks
    std::vector<std::string> m_raw;
    std::string m_line;
    bool m_inLine = false;
    bool m_pendingCr = false;
    bool m_more = false;
    bool m_done = false;
    int m_tooLong = -1;
};

// Where opening for writing failed: a pipe, device or socket says so instead of its errno.
FileError openFailure(int error, const std::string &path)
{
    struct stat info
    {
    };
    if (::lstat(path.c_str(), &info) == 0) {
        if (S_ISLNK(info.st_mode) && ::stat(path.c_str(), &info) != 0 && errno == ENOENT)
            return errorOf(FileErrorKind::BrokenLink, path);
        if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode) && !S_ISLNK(info.st_mode))
            return errorOf(FileErrorKind::NotAFile, path);
    }
    return errorFromErrno(error, path);
}

// The bytes of lines in an encoding, each followed by CR LF; `failedLine` as for CP932.
EncodedLines encodeLines(const std::vector<std::string> &lines, TextEncoding encoding)
{
    if (encoding == TextEncoding::Cp932)
        return encodeCp932Lines(lines);
    const bool utf16 = encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be;
    EncodedLines result;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::optional<std::string> bytes =
            utf16 ? encodeUtf16(lines[i] + "\r\n", encoding == TextEncoding::Utf16Be)
                  : (isValidUtf8(lines[i]) ? std::optional(lines[i] + "\r\n") : std::nullopt);
        if (!bytes) {
            result.bytes.clear();
            result.failedLine = static_cast<int>(i);
            return result;
        }
        result.bytes += *bytes;
    }
    return result;
}

// What ends the file's last line before new lines follow it: nothing after a line end (or a
// lone BOM), LF after a bare CR, else CR LF; in the file's code units.
std::string lineEndBefore(int fd, off_t size, TextEncoding encoding)
{
    const bool utf16 = encoding == TextEncoding::Utf16Le || encoding == TextEncoding::Utf16Be;
    const off_t unit = utf16 ? 2 : 1;
    const off_t bom = utf16 ? 2 : encoding == TextEncoding::Utf8Bom ? 3 : 0;
    if (size <= bom || size < unit)
        return {};
    char last[2] = {0, 0};
    if (::pread(fd, last, static_cast<std::size_t>(unit), size - unit) != unit)
        return {};
    const bool big = encoding == TextEncoding::Utf16Be;
    const char code = utf16 ? last[big ? 1 : 0] : last[0];
    const bool ascii = !utf16 || last[big ? 0 : 1] == 0;
    if (ascii && code == '\n')
        return {};
    const std::string end = ascii && code == '\r' ? "\n" : "\r\n";
    if (!utf16)
        return end;
    return encodeUtf16(end, big).value_or(std::string());
}

std::optional<FileError> appendBytes(const std::string &path, const std::string &bytes,
                                     TextEncoding encoding)
{
    // Non-blocking, so that a pipe is refused below instead of waiting for a reader.
    constexpr int kFlags = O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    bool created = false;
    // Read access too, to see the file's last byte; a write-only file is still appended to.
    int raw = ::open(path.c_str(), kFlags | O_RDWR);
    if (raw < 0 && errno == EACCES)
        raw = ::open(path.c_str(), kFlags | O_WRONLY);
    if (raw < 0 && errno == ENOENT) {
        // A new name is created only as a new file, never through a link planted there.
        raw = ::open(path.c_str(), kFlags | O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
        created = raw >= 0;
    }
    if (raw < 0)
        return openFailure(errno, path);
    Descriptor fd(raw);
    struct stat info
    {
    };
    if (::fstat(fd.get(), &info) != 0)
        return errorFromErrno(errno, path);
    if (!S_ISREG(info.st_mode))
        return errorOf(FileErrorKind::NotAFile, path);

    // A last line without its end would join the first value written here.
    const std::string prefix = lineEndBefore(fd.get(), info.st_size, encoding);
    int error = writeAll(fd.get(), prefix + bytes);
    if (error != 0 && !created) {
        // Take back what this write added, so that the earlier data sets stay as they were.
        const int truncated = ::ftruncate(fd.get(), info.st_size);
        static_cast<void>(truncated);
    }
    if (fd.release() != 0 && error == 0)
        error = errno;
    if (error != 0) {
        if (created)
            ::unlink(path.c_str());
        return errorFromErrno(error, path);
    }
    return std::nullopt;
}

} // namespace

FileError errorFromErrno(int error, const std::string &path)
{
    FileError result;
    result.path = path;
    result.systemError = error;
    switch (error) {
    case ENOENT:
        result.kind = FileErrorKind::NotFound;
        break;
    case EISDIR:
        result.kind = FileErrorKind::IsDirectory;
        break;
    case EACCES:
    case EPERM:
    case EROFS:
        result.kind = FileErrorKind::PermissionDenied;
        break;
    case ENOTDIR:
        result.kind = FileErrorKind::NotADirectory;
        break;
    case ENOSPC:
    case EDQUOT:
        result.kind = FileErrorKind::DiskFull;
        break;
    default:
        result.kind = FileErrorKind::Other;
        break;
    }
    return result;
}

std::optional<FileError> probeDirectory(const std::string &path)
{
    DIR *directory = ::opendir(path.c_str());
    if (!directory)
        return errorFromErrno(errno, path);
    errno = 0;
    // A folder that opens but cannot be read (no read right on some file systems).
    const bool readable = ::readdir(directory) != nullptr || errno == 0;
    const int readError = errno;
    ::closedir(directory);
    if (!readable)
        return errorFromErrno(readError, path);
    return std::nullopt;
}

ReadLinesResult textLinesFromBytes(std::string_view bytes, std::size_t maxLines,
                                   std::size_t maxLineBytes)
{
    LineCollector collector(maxLines, maxLineBytes);
    collector.feed(bytes);
    return collector.finish({});
}

ReadLinesResult readTextLines(const std::string &path, std::size_t maxLines,
                              std::size_t maxLineBytes)
{
    ReadLinesResult result;
    if (path.empty()) {
        result.error = errorOf(FileErrorKind::EmptyName, path);
        return result;
    }
    // Non-blocking, so that a pipe without a writer is refused below instead of waiting.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) {
        result.error = errorFromErrno(errno, path);
        return result;
    }
    struct stat info
    {
    };
    if (::fstat(fd.get(), &info) != 0) {
        result.error = errorFromErrno(errno, path);
        return result;
    }
    if (S_ISDIR(info.st_mode)) {
        result.error = errorFromErrno(EISDIR, path);
        return result;
    }
    // A device such as /dev/full or /dev/zero never reaches its end.
    if (!S_ISREG(info.st_mode)) {
        result.error = errorOf(FileErrorKind::NotAFile, path);
        return result;
    }
    LineCollector collector(maxLines, maxLineBytes);
    // Room for the whole file and its end in one read where it is small (the work file is about
    // a kilobyte), never zeroed: every command reads the work file afresh.
    const std::size_t room =
        static_cast<std::size_t>(std::clamp<off_t>(info.st_size + 1, off_t{4096}, off_t{65536}));
    const std::unique_ptr<char[]> buffer(new char[room]);
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer.get(), room);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            result.error = errorFromErrno(errno, path);
            return result;
        }
        if (n == 0 || !collector.feed(std::string_view(buffer.get(), static_cast<std::size_t>(n))))
            break;
    }
    return collector.finish(path);
}

namespace {

// Whether the user may write the file, with errno set where not. Emscripten 3.1.6's access()
// looks into its memory file system even with real files through Node, so WebAssembly judges
// by the permission bits: a file that nobody may write is refused.
bool mayWrite(const std::string &path, const struct stat &info)
{
#ifdef __EMSCRIPTEN__
    (void)path;
    errno = EACCES;
    return (info.st_mode & 0222) != 0;
#else
    (void)info;
    return ::access(path.c_str(), W_OK) == 0;
#endif
}

// The bits a new file leaves out. Emscripten keeps a umask of its own that starts at 0777 and
// is none of the host's; WebAssembly takes the usual 022.
mode_t creationMask()
{
#ifdef __EMSCRIPTEN__
    return 022;
#else
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
#endif
}

} // namespace

std::optional<FileError> writeTextLines(const std::string &path,
                                        const std::vector<std::string> &lines, WriteMode mode,
                                        TextEncoding encoding)
{
    if (path.empty())
        return errorOf(FileErrorKind::EmptyName, path);
    const EncodedLines encoded = encodeLines(lines, encoding);
    if (encoded.failedLine >= 0) {
        FileError error = errorOf(FileErrorKind::NotRepresentable, path, encoded.failedLine);
        error.character = encoded.failedCharacter;
        return error;
    }

    if (mode == WriteMode::Append)
        return appendBytes(path, encoded.bytes, encoding);

    struct stat info
    {
    };
    const bool exists = ::stat(path.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode))
        return errorFromErrno(EISDIR, path);
    if (exists && !mayWrite(path, info))
        return errorFromErrno(errno, path);

    std::string temporary = directoryOf(path) + "/.soukan-XXXXXX";
    Descriptor fd(::mkstemp(temporary.data()));
    // No writing in place when the folder refuses the temporary file: a failure half-way would
    // leave a half-written file, which the temporary file exists to prevent.
    if (fd.get() < 0)
        return errorFromErrno(errno, path);
    const mode_t mask = creationMask();
    // Permission bits only: a set-user-ID target must not hand its bit to a file of ours.
    ::fchmod(fd.get(), exists ? (info.st_mode & 0777) : (0666 & ~mask));
    int error = writeAll(fd.get(), encoded.bytes);
    if (error == 0 && ::fsync(fd.get()) != 0)
        error = errno;
    if (fd.release() != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return errorFromErrno(error, path);
    }
    return std::nullopt;
}

int writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

} // namespace soukan
