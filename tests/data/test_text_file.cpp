// Lines on disk: the encodings read, the bounds of reading, and writing that never blocks,
// never follows a planted link and never leaves a half-written or empty file.
#include "data/text_file.h"
#include "data_test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <sys/wait.h>
#endif

using namespace soukan;
using namespace soukan::test;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// Builds the bytes of a UTF-16 file: the byte order mark first, then two bytes for each code unit
// in the order asked for. Units are copied as they stand, with no check that surrogates come in
// pairs.
std::string utf16(std::u16string_view text, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t c : text) {
        // The full-width letter U+FF58 has high byte FF and low byte 58, so it is written FF 58 in
        // big-endian order and 58 FF in little-endian.
        const auto high = static_cast<char>(c >> 8);
        const auto low = static_cast<char>(c & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

#ifndef __EMSCRIPTEN__
// A child process that appends `chunk` to the file until it is stopped.
class Writer
{
public:
    // The parent returns from here at once, while the child stays in the loop and never gets back
    // to the test body, so it runs none of the test's assertions or destructors.
    Writer(const std::string &path, const std::string &chunk)
    {
        m_pid = ::fork();
        if (m_pid == 0) {
            // O_APPEND puts each write at the current end of the file, whatever the parent does to
            // it. If the open fails, fd is -1, the first write fails too and the child ends.
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            for (;;) {
                // A plain return or exit would flush output buffers copied from the parent and run
                // its exit handlers a second time; _exit does neither.
                if (::write(fd, chunk.data(), chunk.size()) < 0)
                    ::_exit(1);
            }
        }
    }
    ~Writer()
    {
        // The check matters when fork has failed: kill with -1 would signal every process this
        // user may signal. Waiting after the kill reaps the child and makes sure that it appends
        // nothing more once the destructor is done.
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    // A copy would hold the same process id, so it would be killed and waited for twice, the
    // second time perhaps after the id had gone to another process.
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

private:
    pid_t m_pid = -1;
};
#endif

// The reader's answer on a file of at least 1 GiB or one that grows while it is read: quick,
// bounded, and either 121 lines or a line too long.
void checkBoundedRead(bool more, int tooLong)
{
    // The steady clock does not jump when the system time is set, so the measured span can be
    // trusted to be the time spent reading.
    const auto start = std::chrono::steady_clock::now();
    const ReadLinesResult result = readTextLines("big.txt", 121);
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - start)
                             .count();
    // Generous for sanitizer builds; the figures are measured in bench/bench_files.cpp.
    EXPECT_LT(elapsed, 5000);
    EXPECT_EQ(result.more, more);
    // A negative tooLong means that the read must succeed with all 121 lines; otherwise it is the
    // index, counted from 0, of the line that must be refused.
    if (tooLong < 0) {
        EXPECT_FALSE(result.error);
        EXPECT_EQ(result.lines.size(), std::size_t(121));
    } else {
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->kind, FileErrorKind::LineTooLong);
        EXPECT_EQ(result.error->line, tooLong);
    }
}

// Each test in a fresh current directory of its own.
class TextFileTest : public ::testing::Test
{
protected:
    ScratchDir m_here;
};

} // namespace

TEST_F(TextFileTest, LinesRead)
{
    const auto cp932 = TextEncoding::Cp932;
    struct Case
    {
        const char *name;
        std::string bytes;
        Lines lines;
        TextEncoding encoding;
    };
    // A line end closes a line and does not open another, so "1\r\n2\r\n" is two lines, and zero
    // bytes are none. U+0A0A in the last case consists of two 0x0A bytes: a reader that split the
    // bytes before decoding them would cut that character apart.
    const Case cases[] = {
        {"zero bytes", "", {}, cp932},
        {"reset state: one empty line", "\r\n", {""}, cp932},
        {"CR LF", "1\r\n2\r\n", {"1", "2"}, cp932},
        {"last line without its end", "1\r\n2", {"1", "2"}, cp932},
        {"bare LF from Linux", "1\n2\n", {"1", "2"}, cp932},
        {"bare CR from an old Mac", "1\r2\r", {"1", "2"}, cp932},
        {"one more CR LF is one more line", "1\r\n2\r\n\r\n", {"1", "2", ""}, cp932},
        {"empty line inside", "1\r\n\r\n3", {"1", "", "3"}, cp932},
        {"Japanese CP932", "\x91\x8a\x8a\xd6\r\n", {"相関"}, cp932},
        {"UTF-8 whose bytes also pair up as CP932 is UTF-8",
         "\xE3\x81\x82\xE3\x81\x82\r\n",
         {"ああ"},
         TextEncoding::Utf8},
        // Half-width katakana pairs form two-byte UTF-8 sequences at most: CP932 they stay.
        {"CP932 ﾂｷ is also valid UTF-8, yet stays CP932", "\xC2\xB7\r\n", {"ﾂｷ"}, cp932},
        {"CP932 ﾃｽﾄｱ", "\xC3\xBD\xC4\xB1\r\n", {"ﾃｽﾄｱ"}, cp932},
        {"two-byte UTF-8 alone is CP932", "\xC3\xA9\r\n", {"ﾃｩ"}, cp932},
        {"one three-byte sequence makes valid UTF-8 UTF-8",
         "\xC2\xB7\r\n\xE2\x88\x92\r\n",
         {"\u00B7", "\u2212"},
         TextEncoding::Utf8},
        {"UTF-8 headings 身長 and 体重", "身長\r\n体重\r\n", {"身長", "体重"}, TextEncoding::Utf8},
        {"UTF-8 without BOM", "データ\r\n1.5\r\n", {"データ", "1.5"}, TextEncoding::Utf8},
        {"UTF-8 with BOM",
         "\xEF\xBB\xBF"
         "1\n相関\n",
         {"1", "相関"},
         TextEncoding::Utf8Bom},
        {"UTF-16 LE", utf16(u"ｘ\r\n2.5\r\n", false), {"ｘ", "2.5"}, TextEncoding::Utf16Le},
        {"UTF-16 BE", utf16(u"1\n\u0A0A\n", true), {"1", "\u0A0A"}, TextEncoding::Utf16Be},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The same bytes go through the file reader here and through the reader in memory below,
        // so a difference between the two shows up under the same case name.
        ASSERT_TRUE(writeBytes("data.txt", c.bytes));
        const ReadLinesResult result = readTextLines("data.txt", 121);
        EXPECT_FALSE(result.error);
        EXPECT_EQ(result.lines, c.lines);
        EXPECT_EQ(result.encoding, c.encoding);
        // The longest case has three lines, far below the 121 asked for, so nothing may be
        // reported as left over.
        EXPECT_FALSE(result.more);
        // The reader in memory gives the same.
        EXPECT_EQ(textLinesFromBytes(c.bytes, 121).lines, c.lines);
    }
}

TEST_F(TextFileTest, NotText)
{
    struct Case
    {
        const char *name;
        std::string bytes;
    };
    // The s suffix keeps the NUL bytes: built from a plain literal, "1\0\r\n" would end after the
    // 1 and be good text. In the fourth case 82 A0 is a valid CP932 pair, but the UTF-8 mark
    // before it has already settled the encoding, so there is no falling back.
    const Case cases[] = {
        {"neither CP932 nor UTF-8", "1\r\n\x81\r\n\xff"},
        {"a NUL byte", "1\0\r\n"s},
        {"UTF-16 without its BOM", "1\0\r\0\n\0"s},
        {"UTF-8 BOM, then bytes that are not UTF-8", "\xEF\xBB\xBF\x82\xa0"},
        {"UTF-16 with an odd byte", "\xFF\xFE\x31\x00\x32"s},
        {"UTF-16 lone surrogate", "\xFF\xFE\x00\xD8\x31\x00"s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeBytes("data.bin", c.bytes));
        const ReadLinesResult result = readTextLines("data.bin", 121);
        // The error is an optional, so this has to stop the test before the lines below look
        // inside it.
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->kind, FileErrorKind::NotText);
        EXPECT_EQ(result.error->path, std::string("data.bin"));
        // The first case begins with a good line "1", yet no part of an unreadable file may be
        // handed out.
        EXPECT_TRUE(result.lines.empty());
    }
}

TEST_F(TextFileTest, BoundedReading)
{
    // The bound counts the bytes of the line without its end: this text followed by CR LF is
    // accepted, and one more digit makes it too long.
    const std::string limit(kMaxLineBytes, '7');
    struct Case
    {
        const char *name;
        std::string bytes;
        std::size_t lines;
        bool more;
        int tooLong; // the line refused, or -1
    };
    // Each case is read with a limit of 3 lines. Anything after the end of the third line sets
    // more, be it an empty line or a single byte. The overlong fourth line in the last case is no
    // error, because it lies past the lines asked for; in the case before it the overlong line is
    // wanted, so the read fails.
    const Case cases[] = {
        {"exactly the lines asked for", "1\r\n2\r\n3\r\n", 3, false, -1},
        {"the lines asked for, then an empty one", "1\r\n2\r\n3\r\n\r\n", 3, true, -1},
        {"the lines asked for, then a byte", "1\n2\n3\n4", 3, true, -1},
        {"a line of 64 KiB", limit + "\r\n2", 2, false, -1},
        {"a line one byte longer", "1\r\n" + limit + "7\r\n", 0, false, 1},
        {"a long line after the last one wanted", "1\n2\n3\n" + limit + limit, 3, true, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeBytes("data.txt", c.bytes));
        const ReadLinesResult result = readTextLines("data.txt", 3);
        EXPECT_EQ(result.lines.size(), c.lines);
        EXPECT_EQ(result.more, c.more);
        if (c.tooLong < 0) {
            EXPECT_FALSE(result.error);
        } else {
            ASSERT_TRUE(result.error);
            EXPECT_EQ(result.error->kind, FileErrorKind::LineTooLong);
            EXPECT_EQ(result.error->line, c.tooLong);
        }
    }
}

// Bytes written, then the file made 1 GiB (sparse).
TEST_F(TextFileTest, HugeFiles)
{
    struct Case
    {
        const char *name;
        std::string start;
        bool more;
        int tooLong;
    };
    const Case cases[] = {
        {"1 GiB: empty lines, then NUL", std::string(1 << 20, '\n'), true, -1},
        {"1 GiB of NUL: one line", "", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeBytes("big.txt", c.start));
        // Growing a file this way fills the new part with zero bytes, which a file system with
        // sparse files need not store.
        fs::resize_file("big.txt", std::uintmax_t(1) << 30);
        checkBoundedRead(c.more, c.tooLong);
    }
}

// A child process appends to the file while it is read.
TEST_F(TextFileTest, GrowingFiles)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no second process in WebAssembly to grow the file";
#else
    struct Case
    {
        const char *name;
        std::string growing;
        bool more;
        int tooLong;
    };
    const Case cases[] = {
        {"growing by values", "1.5\r\n", true, -1},
        {"growing by digits, never a line end", std::string(4096, '9'), false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeBytes("big.txt", ""));
        // The object has to live until the end of the loop body: its child must still be appending
        // during the read, and must be gone before the next case starts the file anew.
        const Writer writer("big.txt", c.growing);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Past twice the line bound, the digits already exceed what one line may hold, so the
        // result does not depend on how fast the child writes. The deadline keeps a child that
        // failed from holding up the test forever.
        while (fs::file_size("big.txt") <= 2 * kMaxLineBytes &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // If the child wrote too little, the test stops here; the destructor of the writer still
        // runs on that way out.
        ASSERT_GT(fs::file_size("big.txt"), 2 * kMaxLineBytes);
        checkBoundedRead(c.more, c.tooLong);
    }
#endif
}

TEST_F(TextFileTest, Cp932RoundTrip)
{
    // The wave dash typed on Linux (U+301C) and the full-width tilde (U+FF5E) both have a
    // CP932 byte pair; full-width letters and the ideographic space too.
    const Lines lines{"相関　ｙ", "〜", "～", "χ"};
    // The functions that write return an optional error, so a false value means success.
    ASSERT_FALSE(writeTextLines("jp.txt", lines, WriteMode::Replace));
    EXPECT_EQ(readBytes("jp.txt"), "\x91\x8a\x8a\xd6\x81\x40\x82\x99\r\n"
                                   "\x81\x60\r\n\x81\x60\r\n\x83\xd4\r\n");
    const ReadLinesResult back = readTextLines("jp.txt", 121);
    ASSERT_FALSE(back.error);
    ASSERT_EQ(back.lines.size(), std::size_t(4));
    EXPECT_EQ(back.lines[0], lines[0]);
    EXPECT_EQ(back.lines[3], lines[3]);
}

TEST_F(TextFileTest, UnrepresentableLineLeavesFileAsItWas)
{
    ASSERT_TRUE(writeBytes("keep.txt", "1\r\n2\r\n"));
    for (const WriteMode mode : {WriteMode::Replace, WriteMode::Append}) {
        // The first line could be encoded and the second, index 1, could not. The good line must
        // not reach the file either, in either mode.
        const auto error = writeTextLines("keep.txt", {"3", "4😀"}, mode);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind, FileErrorKind::NotRepresentable);
        EXPECT_EQ(error->line, 1);
        EXPECT_EQ(readBytes("keep.txt"), "1\r\n2\r\n");
    }
}

TEST_F(TextFileTest, AppendEndsTheLastLineFirst)
{
    struct Case
    {
        const char *name;
        const char *before;
        const char *after;
    };
    // A null before means that there is no file, which is not the same as an empty one. A final CR
    // gets only an LF, which completes it to one CR LF; a whole CR LF after it would read as an
    // extra empty line. A final LF already ends its line and gets nothing.
    const Case cases[] = {
        {"new file", nullptr, "3\r\n4\r\n"},
        {"empty file", "", "3\r\n4\r\n"},
        {"ends with CR LF", "1\r\n2\r\n", "1\r\n2\r\n3\r\n4\r\n"},
        {"last line without its end", "1\r\n2", "1\r\n2\r\n3\r\n4\r\n"},
        {"ends with LF alone", "1\n2\n", "1\n2\n3\r\n4\r\n"},
        {"ends with CR alone", "1\r2\r", "1\r2\r\n3\r\n4\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away the file of the case before; removing a name that does not exist is no error
        // here.
        fs::remove("set.txt");
        if (c.before != nullptr) {
            ASSERT_TRUE(writeBytes("set.txt", c.before));
        }
        ASSERT_FALSE(writeTextLines("set.txt", {"3", "4"}, WriteMode::Append));
        EXPECT_EQ(readBytes("set.txt"), c.after);
        const ReadLinesResult back = readTextLines("set.txt", 121);
        // Stepping back two places from the end below is defined only when there are at least two
        // lines.
        ASSERT_GE(back.lines.size(), 2u);
        EXPECT_EQ(Lines(back.lines.end() - 2, back.lines.end()), (Lines{"3", "4"}));
    }
}

TEST_F(TextFileTest, AppendNeverBlocksOnAPipe)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no named pipes through Node's file system";
#else
    ASSERT_EQ(::mkfifo("pipe.txt", 0600), 0);
    // A write that blocked would hang here; the alarm ends the test instead.
    ::alarm(20);
    // Nobody has the pipe open for reading yet, the situation in which an ordinary open for
    // writing waits until a reader comes.
    auto error = writeTextLines("pipe.txt", {"1"}, WriteMode::Append);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, FileErrorKind::NotAFile);
    // With a reader on the other end the pipe is refused too, and gets nothing.
    const int reader = ::open("pipe.txt", O_RDONLY | O_NONBLOCK);
    // O_NONBLOCK let this end open without waiting for a writer. From now on an open for writing
    // would succeed, so the refusal has to come from what kind of file it is.
    ASSERT_GE(reader, 0);
    error = writeTextLines("pipe.txt", {"1"}, WriteMode::Append);
    char byte = 0;
    // Reading gives 0 only if the pipe is empty and no writer holds it open; a byte written would
    // give 1, and a writer still connected would give -1. The pipe is read and closed before the
    // assertions, so a failing one does not leave it open.
    const ssize_t got = ::read(reader, &byte, 1);
    ::close(reader);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, FileErrorKind::NotAFile);
    EXPECT_EQ(got, ssize_t(0));
    // The reader must refuse the pipe as well; a plain open for reading would wait for a writer
    // until the alarm went off.
    EXPECT_EQ(readTextLines("pipe.txt", 121).error->kind, FileErrorKind::NotAFile);
    ::alarm(0);
#endif
}

TEST_F(TextFileTest, FailedWriteLeavesNothingBehind)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no file size limit (setrlimit) to fail a write in WebAssembly";
#else
    ASSERT_TRUE(writeBytes("old.txt", "1\r\n2"));
    // A file size limit fails the write as a full disk would, without root.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so a process without special rights
    // can raise the soft one again afterwards.
    small.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // As a file these lines take 8 + 7 = 15 bytes. The first line fits the limit of 8 exactly, so
    // a write to the new file can get partway before it fails, and there is something to clean up.
    const Lines lines{"123.25", "456.5"};
    // No assertion stands between setting the limit and lifting it: one that failed would leave
    // the function with the limit still in force, and later tests could not write their files.
    const auto onNew = writeTextLines("new.txt", lines, WriteMode::Append);
    const auto onOld = writeTextLines("old.txt", lines, WriteMode::Append);
    const auto replaced = writeTextLines("old.txt", lines, WriteMode::Replace);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    for (const auto &error : {onNew, onOld, replaced}) {
        ASSERT_TRUE(error);
        // With SIGXFSZ ignored, a write beyond the limit returns this error instead of ending the
        // process.
        EXPECT_EQ(error->systemError, EFBIG);
    }
    EXPECT_EQ(readBytes("new.txt"), "<missing>");
    // The last line had no end, so appending has to add one first; that CR LF must be gone again
    // too.
    EXPECT_EQ(readBytes("old.txt"), "1\r\n2");
    // The one entry left also shows that the failed replacement left no temporary file.
    EXPECT_EQ(folderEntries("."), "old.txt");
#endif
}

TEST_F(TextFileTest, AppendDoesNotFollowABrokenLink)
{
    ASSERT_TRUE(fs::create_directory("elsewhere"));
    // The folder exists and only the file in it is absent, so an open that creates files would
    // follow the link and make it there.
    fs::create_symlink("elsewhere/planted.txt", "data.txt");
    const auto error = writeTextLines("data.txt", {"1"}, WriteMode::Append);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, FileErrorKind::BrokenLink);
    EXPECT_FALSE(fs::exists("elsewhere/planted.txt"));
    // A link to an existing file is the user's own: it is appended to.
    ASSERT_TRUE(writeBytes("elsewhere/planted.txt", "7\r\n"));
    // The same link now leads to a file that exists, so the same call has to succeed and write
    // through it.
    EXPECT_FALSE(writeTextLines("data.txt", {"1"}, WriteMode::Append));
    EXPECT_EQ(readBytes("elsewhere/planted.txt"), "7\r\n1\r\n");
}

TEST_F(TextFileTest, ReplaceKeepsThePermissionBits)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "permission bits are the host's, not WebAssembly's";
#else
    ASSERT_TRUE(writeBytes("plain", "1\r\n"));
    // 0640 gives others no access, unlike the 0644 that new files commonly get, so a replacement
    // that did not take over the bits would show.
    ASSERT_EQ(::chmod("plain", 0640), 0);
    ASSERT_FALSE(writeTextLines("plain", {"2"}, WriteMode::Replace));
    struct stat info
    {
    };
    ASSERT_EQ(::stat("plain", &info), 0);
    // The mask keeps the nine permission bits together with the set-user-ID, set-group-ID and
    // sticky bits, and drops the file type.
    EXPECT_EQ(info.st_mode & 07777, mode_t(0640));
#endif
}

TEST_F(TextFileTest, ReplaceGivesNoSetUserIdBits)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "set-user-ID bits and owners are the host's, not WebAssembly's";
#else
    if (::geteuid() != 0)
        GTEST_SKIP() << "a set-user-ID file of another owner needs root to make";
    struct stat info
    {
    };
    ASSERT_TRUE(writeBytes("target", "#!/bin/sh\n"));
    // The owner is changed before the mode, because on Linux chown clears the set-user-ID and
    // set-group-ID bits of an executable file.
    ASSERT_EQ(::chown("target", 1, 1), 0);
    ASSERT_EQ(::chmod("target", 06755), 0);
    fs::create_symlink("target", "sagyoFile.txt");
    ASSERT_FALSE(writeTextLines("sagyoFile.txt", {"1"}, WriteMode::Replace));
    // lstat looks at the name itself and does not follow links, so a regular file here means that
    // the link was replaced and not written through.
    ASSERT_EQ(::lstat("sagyoFile.txt", &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    // 06755 is 0755 plus the set-user-ID and set-group-ID bits. The ordinary bits are carried
    // over; keeping the other two would give the new file the rights of whoever wrote it, here
    // root.
    EXPECT_EQ(info.st_mode & 07777, mode_t(0755));
    ASSERT_EQ(::stat("target", &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode_t(06755));
#endif
}

namespace {

// One call that must fail, with the kind of error expected. When read is true, append has no
// effect.
struct FileErrorCase
{
    const char *name;
    std::string path;
    bool append;
    bool read;
    FileErrorKind kind;
};

// Builds the same small folder for each case, so no case depends on what another left behind: a
// folder, a plain file and a link that points to itself.
void checkFileError(const FileErrorCase &c)
{
    SCOPED_TRACE(c.name);
    ScratchDir here;
    ASSERT_TRUE(fs::create_directory("folder"));
    ASSERT_TRUE(writeBytes("plain.txt", "1\r\n"));
    fs::create_symlink("loop", "loop");
    std::optional<FileError> error;
    if (c.read)
        error = readTextLines(c.path, 121).error;
    else
        error = writeTextLines(c.path, {"1"}, c.append ? WriteMode::Append : WriteMode::Replace);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, c.kind);
    // Other covers failures without a kind of their own, so the system's error number must tell
    // which it was: ELOOP for the link to itself, ENAMETOOLONG for the name of 300 characters.
    if (c.kind == FileErrorKind::Other) {
        EXPECT_TRUE(error->systemError == ELOOP || error->systemError == ENAMETOOLONG)
            << error->systemError;
    }
    // Some paths go through plain.txt as if it were a folder; the file must come out unchanged.
    EXPECT_EQ(readBytes("plain.txt"), "1\r\n");
}

} // namespace

TEST(TextFile, FileErrors)
{
    const FileErrorCase cases[] = {
        {"read: no such file", "missing.txt", false, true, FileErrorKind::NotFound},
        {"read: a folder", "folder", false, true, FileErrorKind::IsDirectory},
        {"read: empty name", "", false, true, FileErrorKind::EmptyName},
        {"read: path under a file", "plain.txt/x", false, true, FileErrorKind::NotADirectory},
        {"read: a link loop", "loop", false, true, FileErrorKind::Other},
        {"replace: a folder", "folder", false, false, FileErrorKind::IsDirectory},
        {"replace: path under a file", "plain.txt/x", false, false, FileErrorKind::NotADirectory},
        {"replace: missing folder", "nowhere/x.txt", false, false, FileErrorKind::NotFound},
        {"append: a folder", "folder", true, false, FileErrorKind::IsDirectory},
        {"append: a link loop", "loop", true, false, FileErrorKind::Other},
        {"append: name too long", std::string(300, 'n'), true, false, FileErrorKind::Other},
    };
    for (const FileErrorCase &c : cases)
        checkFileError(c);
}

TEST(TextFile, DevicesAreNoFiles)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "Node's file system shows no devices such as /dev/zero and /dev/full";
#else
    // /dev/zero never ends and /dev/full fails each write for lack of space. Both must be refused
    // for being devices, before either effect could decide the error.
    checkFileError({"read: a device", "/dev/zero", false, true, FileErrorKind::NotAFile});
    checkFileError({"append: a device", "/dev/full", true, false, FileErrorKind::NotAFile});
#endif
}
