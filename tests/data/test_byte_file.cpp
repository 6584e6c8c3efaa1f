// Whole files from bytes: what stands at the name before, and what stands there after.
#include "data/byte_file.h"
#include "data_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#endif

using namespace soukan;
using namespace soukan::test;
namespace fs = std::filesystem;

namespace {

enum class Before
{
    Nothing,
    File,         // "old"
    DanglingLink, // to elsewhere/target, which does not exist
    LinkToFile,   // to elsewhere/target, which holds "kept"
    Pipe,
    Folder,
};

void plant(Before before, const std::string &path, const std::string &elsewhere)
{
    const std::string target = elsewhere + "/target";
    switch (before) {
    case Before::Nothing:
        break;
    case Before::File:
        ASSERT_TRUE(writeBytes(path, "old"));
        break;
    case Before::LinkToFile:
        ASSERT_TRUE(writeBytes(target, "kept"));
        [[fallthrough]];
    case Before::DanglingLink:
        fs::create_symlink(target, path);
        break;
    case Before::Pipe:
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        break;
    case Before::Folder:
        ASSERT_TRUE(fs::create_directory(path));
        break;
    }
}

// What the name holds: "file:<bytes>", "link", "pipe", "folder" or "missing".
std::string state(const std::string &path)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (!fs::exists(status))
        return "missing";
    if (fs::is_symlink(status))
        return "link";
    if (fs::is_fifo(status))
        return "pipe";
    if (fs::is_directory(status))
        return "folder";
    return "file:" + readBytes(path);
}

struct Case
{
    const char *name;
    Before before;
    bool result; // the name was taken; the file was replaced
    const char *after;
};

void checkNewFile(const Case &c)
{
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string elsewhere = (dir.path() / "elsewhere").string();
    ASSERT_TRUE(fs::create_directory(elsewhere));
    const std::string path = (dir.path() / "page.pdf").string();
    plant(c.before, path, elsewhere);

    const NewFileResult result = writeNewFile(path, "%PDF");
    EXPECT_EQ(result.nameTaken, c.result);
    EXPECT_FALSE(result.error);
    EXPECT_EQ(state(path), c.after);
    // Nothing is created where a link points.
    EXPECT_EQ(state(elsewhere + "/target"), "missing");
}

void checkReplacing(const Case &c)
{
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string elsewhere = (dir.path() / "elsewhere").string();
    ASSERT_TRUE(fs::create_directory(elsewhere));
    const std::string path = (dir.path() / "page.pdf").string();
    plant(c.before, path, elsewhere);
    const std::string targetBefore = state(elsewhere + "/target");

    const std::optional<FileError> error = replaceFileWith(path, "%PDF");
    EXPECT_EQ(!error, c.result);
    EXPECT_EQ(state(path), c.after);
    // A link's target is left as it was; no temporary file stays beside the page.
    EXPECT_EQ(state(elsewhere + "/target"), targetBefore);
    EXPECT_EQ(folderEntries(dir.path()), "elsewhere page.pdf");
}

} // namespace

TEST(ByteFile, NewFileNeverTakesAnExistingName)
{
    const Case cases[] = {
        {"free name", Before::Nothing, false, "file:%PDF"},
        {"a file", Before::File, true, "file:old"},
        {"a dangling link", Before::DanglingLink, true, "link"},
        {"a folder", Before::Folder, true, "folder"},
    };
    for (const Case &c : cases)
        checkNewFile(c);
}

TEST(ByteFile, ReplacingPutsANewFileInPlace)
{
    const Case cases[] = {
        {"free name", Before::Nothing, true, "file:%PDF"},
        {"a file", Before::File, true, "file:%PDF"},
        {"a dangling link", Before::DanglingLink, true, "file:%PDF"},
        {"a link to a file", Before::LinkToFile, true, "file:%PDF"},
        {"a folder", Before::Folder, false, "folder"},
    };
    for (const Case &c : cases)
        checkReplacing(c);
}

// An image or PDF saved over an existing file keeps that file's permission bits, and as root its
// owner, as the work file's writer does; a new name gets the creation mask's bits.
TEST(ByteFile, ReplacingKeepsTheFilesModeAndOwner)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "Node's file system keeps no permission bits or owners";
#else
    ScratchDir dir;
    ASSERT_TRUE(writeBytes("shared.pdf", "old"));
    ASSERT_EQ(::chmod("shared.pdf", 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown("shared.pdf", 1234, 2345), 0);
    }

    ASSERT_FALSE(replaceFileWith("shared.pdf", "%PDF"));
    EXPECT_EQ(readBytes("shared.pdf"), "%PDF");
    struct stat info
    {
    };
    ASSERT_EQ(::stat("shared.pdf", &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(info.st_uid, 1234u);
        EXPECT_EQ(info.st_gid, 2345u);
    }

    // A set-user-ID file is replaced by one without the s and t bits.
    ASSERT_TRUE(writeBytes("setuid.png", "old"));
    ASSERT_EQ(::chmod("setuid.png", 04755), 0);
    ASSERT_FALSE(replaceFileWith("setuid.png", "png"));
    ASSERT_EQ(::stat("setuid.png", &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0755u);
#endif
}

TEST(ByteFile, APipeIsNeitherTakenNorReplaced)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no named pipes through Node's file system";
#else
    checkNewFile({"a pipe", Before::Pipe, true, "pipe"});
    checkReplacing({"a pipe", Before::Pipe, false, "pipe"});
#endif
}

TEST(ByteFile, ADeviceIsNeverReplaced)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "Node's file system shows no devices such as /dev/full";
#else
    const std::optional<FileError> error = replaceFileWith("/dev/full", "%PDF");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, FileErrorKind::NotAFile);
    EXPECT_TRUE(fs::exists("/dev/full"));
    EXPECT_EQ(writeNewFile("/dev/full", "%PDF").nameTaken, true);
#endif
}

// On a full disk neither call leaves a page, whole or cut short, and the old page stays:
// a 1 MiB page on a 64 KiB file system of its own, in a mount namespace of a child process.
TEST(ByteFile, AFullDiskLeavesNoPage)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no processes and no mounts in WebAssembly";
#else
    ScratchDir dir;
    const std::string root = dir.path().string();
    const std::string page(1 << 20, 'x');
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", root.c_str(), "tmpfs", 0, "size=64k") != 0)
            ::_exit(77);
        const std::string kept = root + "/kept.pdf";
        const bool planted = !writeNewFile(kept, "old").error;
        const NewFileResult created = writeNewFile(root + "/new.pdf", page);
        const std::optional<FileError> replaced = replaceFileWith(kept, page);
        struct stat info
        {
        };
        const bool right = planted && created.error &&
                           created.error->kind == FileErrorKind::DiskFull && replaced &&
                           replaced->kind == FileErrorKind::DiskFull &&
                           ::lstat((root + "/new.pdf").c_str(), &info) != 0 &&
                           ::lstat(kept.c_str(), &info) == 0 && info.st_size == 3;
        // Only system calls after the fork: the test's other threads may hold locks.
        std::string names;
        if (DIR *folder = ::opendir(root.c_str())) {
            while (const dirent *entry = ::readdir(folder)) {
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                    names += std::string(entry->d_name) + " ";
            }
            ::closedir(folder);
        }
        ::_exit(right && names == "kept.pdf " ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no mount namespace with a small file system here (needs root)";
    EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}
