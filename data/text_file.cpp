// POSIX file access so that every failure reaches the user with its reason.
#include "data/text_file.h"

#include "data/cp932.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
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

std::string directoryOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

} // namespace

FileError errorFromErrno(int error, const std::string &path)
{
    FileError result;
    result.path = path;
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
        result.detail = std::strerror(error);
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

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            lines.emplace_back(text);
            break;
        }
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        text.remove_prefix(end + 1);
    }
    return lines;
}

ReadLinesResult readTextLines(const std::string &path)
{
    ReadLinesResult result;
    if (path.empty()) {
        result.error = FileError{FileErrorKind::EmptyName, path, -1, {}};
        return result;
    }
    // Non-blocking, so that a pipe without a writer is refused below instead of waiting.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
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
        result.error = FileError{FileErrorKind::NotAFile, path, -1, {}};
        return result;
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            result.error = errorFromErrno(errno, path);
            return result;
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    result.lines = splitLines(decodeCp932(bytes));
    return result;
}

std::optional<FileError> writeTextLines(const std::string &path,
                                        const std::vector<std::string> &lines, WriteMode mode)
{
    if (path.empty())
        return FileError{FileErrorKind::EmptyName, path, -1, {}};
    const EncodedLines encoded = encodeCp932Lines(lines);
    if (encoded.failedLine >= 0)
        return FileError{FileErrorKind::NotRepresentable, path, encoded.failedLine, {}};

    if (mode == WriteMode::Append) {
        struct stat info
        {
        };
        if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            return errorFromErrno(EISDIR, path);
        Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666));
        if (fd.get() < 0)
            return errorFromErrno(errno, path);
        if (const int error = writeAll(fd.get(), encoded.bytes)) {
            // Take back what this write added, so that the earlier data sets stay as they were.
            ::ftruncate(fd.get(), info.st_size);
            return errorFromErrno(error, path);
        }
        if (fd.release() != 0)
            return errorFromErrno(errno, path);
        return std::nullopt;
    }

    struct stat info
    {
    };
    const bool exists = ::stat(path.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode))
        return errorFromErrno(EISDIR, path);
    if (exists && ::access(path.c_str(), W_OK) != 0)
        return errorFromErrno(errno, path);

    std::string temporary = directoryOf(path) + "/.soukan-XXXXXX";
    Descriptor fd(::mkstemp(temporary.data()));
    // No writing in place when the folder refuses the temporary file: a failure half-way would
    // leave a half-written file, which the temporary file exists to prevent.
    if (fd.get() < 0)
        return errorFromErrno(errno, path);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd.get(), exists ? (info.st_mode & 07777) : (0666 & ~mask));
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

} // namespace soukan
