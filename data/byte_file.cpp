// Exclusive creation: O_EXCL with O_CREAT refuses every existing name, links included, so no open
// here can follow a planted link or block on a pipe.
#include "data/byte_file.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace soukan {
namespace {

// Reserves the file's room at once; fails with ENOSYS where the C library cannot (WebAssembly
// on Node), and then the fsync shows a full disk instead.
int reserve(int fd, off_t size)
{
#ifdef __EMSCRIPTEN__
    (void)fd;
    (void)size;
    errno = ENOSYS;
    return -1;
#else
    return ::fallocate(fd, 0, 0, size);
#endif
}

// What a replacing file takes over from the file it replaces.
struct Keep
{
    mode_t permissions = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

// 0 or the errno of the first step that failed; the file is gone again after a failure.
int createWith(const std::string &path, std::string_view bytes,
               const std::optional<Keep> &keep = std::nullopt)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    if (keep) {
        // Only root may give a file away; the group stays the creator's where it may not be set.
        if (::geteuid() == 0)
            (void)::fchown(fd, keep->owner, keep->group);
        (void)::fchmod(fd, keep->permissions);
    }
    // A full disk or quota must show before the page is said to be saved. Reserving the room
    // shows it at once; waiting for the data to reach the disk (fsync) showed it too, but took
    // longer than drawing the page on a busy machine. Where the file system reserves nothing,
    // the fsync still shows it.
    bool mustSync = false;
    int error = 0;
    if (!bytes.empty() && reserve(fd, static_cast<off_t>(bytes.size())) != 0) {
        if (errno == EOPNOTSUPP || errno == ENOSYS || errno == EINTR)
            mustSync = true;
        else
            error = errno;
    }
    if (error == 0)
        error = writeAll(fd, bytes);
    if (error == 0 && mustSync && ::fsync(fd) != 0 && errno != EINVAL)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        ::unlink(path.c_str());
    return error;
}

std::string directoryOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

NewFileResult writeNewFile(const std::string &path, std::string_view bytes)
{
    if (path.empty())
        return {false, FileError{FileErrorKind::EmptyName, path, -1, {}}};
    const int error = createWith(path, bytes);
    if (error == EEXIST)
        return {true, std::nullopt};
    if (error != 0)
        return {false, errorFromErrno(error, path)};
    return {};
}

std::optional<FileError> replaceFileWith(const std::string &path, std::string_view bytes)
{
    if (path.empty())
        return FileError{FileErrorKind::EmptyName, path, -1, {}};
    struct stat info
    {
    };
    std::optional<Keep> keep;
    if (::lstat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return errorFromErrno(EISDIR, path);
        // A pipe or a device stays what it is: renaming over /dev/full as root would remove it.
        if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode))
            return FileError{FileErrorKind::NotAFile, path, -1, {}};
        // A file shared by its mode (a group's folder) stays shared; a link is replaced by a
        // file of the creation mask, its target untouched. Permission bits only: never s or t.
        if (S_ISREG(info.st_mode))
            keep = Keep{static_cast<mode_t>(info.st_mode & 0777), info.st_uid, info.st_gid};
    }

    const std::string stem = directoryOf(path) + "/.soukan-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = stem + std::to_string(attempt);
        const int error = createWith(temporary, bytes, keep);
        if (error == EEXIST)
            continue;
        if (error != 0)
            return errorFromErrno(error, path);
        if (::rename(temporary.c_str(), path.c_str()) != 0) {
            const int renameError = errno;
            ::unlink(temporary.c_str());
            return errorFromErrno(renameError, path);
        }
        return std::nullopt;
    }
    return errorFromErrno(EEXIST, path);
}

} // namespace soukan
