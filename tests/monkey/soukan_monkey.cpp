// GUI monkey: random keys, text, pastes, clicks and closes sent through XTest to the real windows.
//
//   soukan_monkey --app PATH --run DIR (--seed N --seconds S | --replay LOG)
//
// The X display is the caller's (a private Xvfb). The application runs in DIR/app, confined to
// it by a private mount namespace in which every other file system is read-only, because random
// input walks the folder lists and saves under random names. Every action is one line of
// DIR/events.log; --replay runs such a log again with the same checks.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

const char *const kForm1Title = "相関図と相関表を作図して相関関係を検定する";
const char *const kForm3Title = "相関図を作成する";
const char *const kWorkFile = "sagyoFile.txt";
// MONKEY_ANSWER_MS raises it to measure how long a slow answer takes.
const int kAnswerMs =
    std::getenv("MONKEY_ANSWER_MS") ? std::atoi(std::getenv("MONKEY_ANSWER_MS")) : 5000;
// The sanitizer build starts slowly on a busy machine; only start-up gets this long.
constexpr int kStartMs = 30000;
constexpr int kCheckEvery = 60;

struct Failure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// No namespace can be made here (a container without the rights): the run cannot be confined.
struct Unconfinable : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// splitmix64: the generated strings depend on their seed alone, whatever the library.
struct Rng
{
    std::uint64_t state;
    std::uint64_t next()
    {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
};

void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::u32string fromUtf8(const std::string &s)
{
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = len == 1 ? b : b & (0xFF >> (len + 1));
        for (int k = 1; k < len && i + k < s.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += c;
        i += len;
    }
    return out;
}

std::string describe(int status)
{
    if (WIFSIGNALED(status))
        return std::string("killed by signal ") + strsignal(WTERMSIG(status));
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

std::string toHex(const std::string &s)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : s) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string fromHex(const std::string &s)
{
    std::string out;
    for (std::size_t i = 0; i + 1 < s.size(); i += 2)
        out += static_cast<char>(std::stoi(s.substr(i, 2), nullptr, 16));
    return out;
}

// Texts a classroom and a hostile desktop type: numbers in every spelling, full-width digits,
// Japanese, emoji (outside the BMP and outside CP932), blanks and control characters.
const std::vector<std::string> kNumbers = {"12.5",
                                           "3",
                                           "-4",
                                           "0.25",
                                           "1e38",
                                           "3.4028235e38",
                                           "-3.4028235e38",
                                           "1e309",
                                           "1e-45",
                                           "0",
                                           "-0",
                                           " 7 ",
                                           "1,5",
                                           "&H10",
                                           "&O17",
                                           "nan",
                                           "inf",
                                           "99999999999999999999",
                                           ".5",
                                           "5.",
                                           "1 5",
                                           "+2",
                                           "--1",
                                           "1e",
                                           "0x1p3",
                                           "100",
                                           "-100",
                                           "1.0000001"};
const std::u32string kJapanese = U"あいうえおかきくけこ数学相関図表検定漢字ｱｲｳ　・～χｙ";
const std::u32string kFullWidth = U"０１２３４５６７８９．－＋ｅＥ";
const std::vector<std::u32string> kEmoji = {U"😀",  U"🎉",  U"❤️", U"👨‍👩‍👧",
                                            U"🇯🇵", U"𠮷", U"\u200b", U"\U0010FFFD"};

std::string generateText(Rng &rng, int length)
{
    std::string out;
    while (static_cast<int>(fromUtf8(out).size()) < length) {
        switch (rng.below(6)) {
        case 0:
            out += kNumbers[rng.below(static_cast<int>(kNumbers.size()))];
            break;
        case 1:
            appendUtf8(out, kJapanese[rng.below(static_cast<int>(kJapanese.size()))]);
            break;
        case 2:
            appendUtf8(out, kFullWidth[rng.below(static_cast<int>(kFullWidth.size()))]);
            break;
        case 3:
            for (char32_t c : kEmoji[rng.below(static_cast<int>(kEmoji.size()))])
                appendUtf8(out, c);
            break;
        case 4:
            out += static_cast<char>('0' + rng.below(10));
            break;
        default:
            out += " .-eE"[rng.below(5)];
            break;
        }
    }
    return out;
}

// The contents a paste action puts on the clipboard; the log names a kind, a length and a seed.
std::string generatePaste(const std::string &kind, int length, std::uint64_t seed)
{
    Rng rng{seed};
    std::string out;
    if (kind == "digits") {
        for (int i = 0; i < length; ++i)
            out += static_cast<char>('0' + rng.below(10));
    } else if (kind == "japanese") {
        for (int i = 0; i < length; ++i)
            appendUtf8(out, kJapanese[rng.below(static_cast<int>(kJapanese.size()))]);
    } else if (kind == "lines") {
        for (int i = 0; i < length; ++i)
            out += kNumbers[rng.below(static_cast<int>(kNumbers.size()))] +
                   (rng.chance(50) ? "\r\n" : "\n");
    } else if (kind == "fullwidth") {
        // What a number copied from a Japanese document holds, a line break now and then.
        static const std::u32string kFullWidth = U"０１２３４５６７８９．－＋ｅＥ\u3000";
        for (int i = 0; i < length; ++i) {
            if (rng.chance(200))
                out += '\n';
            else
                appendUtf8(out, kFullWidth[rng.below(static_cast<int>(kFullWidth.size()))]);
        }
    } else if (kind == "nul") {
        out = std::string("1\0"
                          "2",
                          3);
    } else {
        out = generateText(rng, length);
    }
    return out;
}

struct Counts
{
    long actions = 0;
    long keystrokes = 0;
    long characters = 0;
    long clicks = 0;
    long pastes = 0;
    long closes = 0;
    long restarts = 0;      // the random input ended the application
    long quitEnds = 0;      // of these, by a 終了 (the work file became CR LF)
    long checkRestarts = 0; // the file check closed it by its frame or by 終了
    long pdfs = 0;
    long findings = 0;
    long slowestMs = 0; // from the end of an action until both pings were answered
    std::string slowest;
    std::map<std::string, long> topWindow; // actions by the window on top when they began
    long checks = 0;
    long quitChecks = 0;
};

class Monkey
{
public:
    Monkey(std::string app, fs::path run)
        : m_app(std::move(app)), m_run(std::move(run)), m_appDir(m_run / "app")
    {}
    ~Monkey() { stopApp(); }

    void open();
    void runRandom(std::uint64_t seed, int seconds);
    void replay(const fs::path &log);
    const Counts &counts() const { return m_counts; }
    void stopApp();
    void countPdfs();
    void screenshot(const std::string &path);
    void performOrRecord(const std::string &line);
    bool m_keepGoing = false;

private:
    struct Win
    {
        Window id = 0;
        std::string title;
        bool popup = false; // override-redirect: menus, tool tips, drop-down lists
        bool transient = false;
        int x = 0, y = 0, w = 0, h = 0;
    };

    // The application
    void startApp();
    void confine();
    [[noreturn]] void childConfineAndExec();
    bool reapApp(int waitMs);
    void afterExit();
    void checkSanitizerLogs();
    std::vector<Win> windows();
    std::optional<Win> form1();
    bool waitForForm1(int ms);
    void probe();
    bool ping(Window w, int ms);

    // X input
    void pump(int ms);
    void handleEvent(XEvent &ev);
    void sync();
    KeyCode keycodeOf(KeySym ks, bool &shift);
    void sendKeyChord(const std::string &chord);
    void typeText(const std::string &utf8);
    KeyCode spareKeycodeFor(KeySym ks);
    void click(int x, int y, int button, int times);
    void setClipboard(const std::string &data);
    void focusTop();
    void closeWindow(Window w);

    // Actions and checks
    std::string randomAction();
    void perform(const std::string &line);
    void fileCheck();
    void clickClient(const Win &w, int twipsX, int twipsY);
    void closeDownToForm1();
    std::string readFile(const fs::path &p) const;
    void checkWorkFileShape();
    void logLine(const std::string &line);

    std::string m_app;
    fs::path m_run;
    fs::path m_appDir; // the application's current folder, the only one it may write to
    Display *m_dpy = nullptr;
    Window m_root = 0;
    Window m_owner = 0;
    Atom m_protocols = 0, m_ping = 0, m_delete = 0, m_clipboard = 0, m_targets = 0, m_utf8 = 0,
         m_textPlain = 0, m_netName = 0, m_pid = 0;
    std::vector<KeyCode> m_scratch;
    std::vector<KeySym> m_scratchSyms;
    std::vector<long> m_scratchUse;
    long m_scratchClock = 0;
    std::string m_clip;
    long m_pingSerial = 1;
    std::map<long, bool> m_pongs;
    pid_t m_pid_app = -1;
    int m_exitStatus = 0;
    std::string m_workBefore;
    std::string m_startWork;
    std::vector<std::string> m_sinceStart;
    int m_failedStarts = 0;
    bool m_inCheck = false;

public:
    std::string m_lastAction = "start-up";

private:
    std::ofstream m_log;
    Counts m_counts;
    Rng m_rng{1};
    int m_screenW = 0, m_screenH = 0;
};

int xErrorHandler(Display *, XErrorEvent *)
{
    return 0;
} // windows vanish between query and use

void Monkey::open()
{
    m_dpy = XOpenDisplay(nullptr);
    if (!m_dpy)
        throw Failure("cannot open the X display");
    XSetErrorHandler(xErrorHandler);
    int ev, err, major, minor;
    if (!XTestQueryExtension(m_dpy, &ev, &err, &major, &minor))
        throw Failure("the X server has no XTEST extension");
    m_root = DefaultRootWindow(m_dpy);
    m_screenW = DisplayWidth(m_dpy, DefaultScreen(m_dpy));
    m_screenH = DisplayHeight(m_dpy, DefaultScreen(m_dpy));
    // Pings come back to the root window (what a window manager would hear).
    XSelectInput(m_dpy, m_root, StructureNotifyMask);
    m_owner = XCreateSimpleWindow(m_dpy, m_root, 0, 0, 1, 1, 0, 0, 0);
    m_protocols = XInternAtom(m_dpy, "WM_PROTOCOLS", False);
    m_ping = XInternAtom(m_dpy, "_NET_WM_PING", False);
    m_delete = XInternAtom(m_dpy, "WM_DELETE_WINDOW", False);
    m_clipboard = XInternAtom(m_dpy, "CLIPBOARD", False);
    m_targets = XInternAtom(m_dpy, "TARGETS", False);
    m_utf8 = XInternAtom(m_dpy, "UTF8_STRING", False);
    m_textPlain = XInternAtom(m_dpy, "text/plain;charset=utf-8", False);
    m_netName = XInternAtom(m_dpy, "_NET_WM_NAME", False);
    m_pid = XInternAtom(m_dpy, "_NET_WM_PID", False);

    // Keycodes without symbols carry the characters the keyboard map lacks (as xdotool does).
    int minKc, maxKc, perKc;
    XDisplayKeycodes(m_dpy, &minKc, &maxKc);
    KeySym *map =
        XGetKeyboardMapping(m_dpy, static_cast<KeyCode>(minKc), maxKc - minKc + 1, &perKc);
    for (int kc = maxKc; kc >= minKc && m_scratch.size() < 160; --kc) {
        bool empty = true;
        for (int i = 0; i < perKc; ++i)
            empty = empty && map[(kc - minKc) * perKc + i] == NoSymbol;
        if (empty)
            m_scratch.push_back(static_cast<KeyCode>(kc));
    }
    XFree(map);
    if (m_scratch.empty())
        throw Failure("no free keycode for typing characters outside the keyboard map");
    fs::create_directories(m_appDir);
    const pid_t trial = fork();
    if (trial == 0) {
        confine();
        _exit(0);
    }
    int status = 0;
    if (trial < 0 || waitpid(trial, &status, 0) != trial || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        throw Unconfinable("no mount namespace can be made here, so random saves could not be "
                           "kept inside the run folder");
    m_log.open(m_run / "events.log", std::ios::app);
}

void Monkey::logLine(const std::string &line)
{
    m_log << line << '\n';
    m_log.flush();
}

std::string Monkey::readFile(const fs::path &p) const
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The flags that a bind remount must repeat: a user namespace may not clear them.
std::optional<unsigned long> mountFlags(const std::string &point)
{
    struct statvfs st;
    if (statvfs(point.c_str(), &st) != 0)
        return std::nullopt;
    unsigned long flags = 0;
    if (st.f_flag & ST_NOSUID)
        flags |= MS_NOSUID;
    if (st.f_flag & ST_NODEV)
        flags |= MS_NODEV;
    if (st.f_flag & ST_NOEXEC)
        flags |= MS_NOEXEC;
    if (st.f_flag & ST_NOATIME)
        flags |= MS_NOATIME;
    if (st.f_flag & ST_NODIRATIME)
        flags |= MS_NODIRATIME;
    if (st.f_flag & ST_RELATIME)
        flags |= MS_RELATIME;
    return flags;
}

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "monkey: cannot confine the application: %s: %s\n", what,
                 std::strerror(errno));
    _exit(97);
}

// A namespace of its own where only the application's folder can be written; the child is root
// there.
void Monkey::confine()
{
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    // Root makes a mount namespace directly; anyone else (or root in a container that forbids
    // it) through a user namespace in which they are root.
    if (uid != 0 || unshare(CLONE_NEWNS) != 0) {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            fail("unshare");
        auto put = [&](const char *file, const std::string &text) {
            const int fd = ::open(file, O_WRONLY);
            if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
                fail(file);
            close(fd);
        };
        put("/proc/self/setgroups", "deny");
        put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
        put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        fail("private mounts");
    const std::string run = m_appDir.string();
    if (mount(run.c_str(), run.c_str(), nullptr, MS_BIND, nullptr) != 0)
        fail("bind the application folder");
    std::vector<std::string> points;
    {
        std::ifstream info("/proc/self/mountinfo");
        std::string line;
        while (std::getline(info, line)) {
            std::istringstream f(line);
            std::string id, parent, dev, root, point;
            f >> id >> parent >> dev >> root >> point;
            points.push_back(point);
        }
    }
    for (const auto &point : points) {
        if (point == run)
            continue;
        const auto flags = mountFlags(point);
        if (!flags)
            continue; // hidden under another mount
        if (mount(nullptr, point.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY | *flags,
                  nullptr) != 0 &&
            point.rfind("/proc", 0) != 0 && point.rfind("/sys", 0) != 0)
            fail(point.c_str());
    }
    if (chdir(run.c_str()) != 0)
        fail("chdir");
}

void Monkey::childConfineAndExec()
{
    confine();
    const std::string run = m_appDir.string();
    const std::string tmp = run + "/tmp";
    setenv("TMPDIR", tmp.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", tmp.c_str(), 1);
    setenv("HOME", tmp.c_str(), 1);
    setenv("QT_FONT_DPI", "96", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    // No print queue may take a page: with no printer the application writes a PDF here.
    setenv("CUPS_SERVER", (run + "/no-cups-server").c_str(), 1);
    const std::string sanitizer = run + "/sanitizer";
    setenv("ASAN_OPTIONS", ("log_path=" + sanitizer + ":detect_leaks=0:exitcode=66").c_str(), 1);
    setenv("UBSAN_OPTIONS",
           ("log_path=" + sanitizer + ":print_stacktrace=1:halt_on_error=1:exitcode=66").c_str(),
           1);
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("SESSION_MANAGER");
    const std::string out = run + "/app.log";
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd >= 0) {
        dup2(fd, 1);
        dup2(fd, 2);
        close(fd);
    }
    execl(m_app.c_str(), m_app.c_str(), static_cast<char *>(nullptr));
    fail("exec");
}

void Monkey::startApp()
{
    fs::create_directories(m_appDir / "tmp");
    fs::permissions(m_appDir / "tmp", fs::perms::owner_all);
    m_workBefore = readFile(m_appDir / kWorkFile);
    m_startWork = m_workBefore;
    m_sinceStart.clear();
    if (m_inCheck)
        m_sinceStart.push_back("check");
    m_pid_app = fork();
    if (m_pid_app < 0)
        throw Failure("fork failed");
    if (m_pid_app == 0)
        childConfineAndExec();
    logLine("# start pid " + std::to_string(m_pid_app));
    if (!waitForForm1(kStartMs)) {
        if (reapApp(0)) {
            checkSanitizerLogs();
            throw Failure("the application ended during start-up: " + describe(m_exitStatus));
        }
        throw Failure("the application showed no answering data entry window within " +
                      std::to_string(kStartMs / 1000) + " s of its start");
    }
}

void Monkey::stopApp()
{
    if (m_pid_app > 0) {
        kill(m_pid_app, SIGKILL);
        waitpid(m_pid_app, nullptr, 0);
        m_pid_app = -1;
    }
}

bool Monkey::reapApp(int waitMs)
{
    if (m_pid_app <= 0)
        return true;
    const auto end = Clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        int status = 0;
        const pid_t r = waitpid(m_pid_app, &status, WNOHANG);
        if (r == m_pid_app) {
            m_pid_app = -1;
            m_exitStatus = status;
            return true;
        }
        if (Clock::now() >= end)
            return false;
        pump(20);
    }
}

void Monkey::countPdfs()
{
    for (const auto &entry : fs::directory_iterator(m_appDir))
        if (entry.path().extension() == ".pdf") {
            ++m_counts.pdfs;
            fs::remove(entry.path()); // the names hold the second: keep the next one apart
        }
}

// The screen as a PPM picture beside the event log, to see where a failed run stood.
void Monkey::screenshot(const std::string &path)
{
    if (!m_dpy)
        return;
    XImage *image = XGetImage(m_dpy, m_root, 0, 0, static_cast<unsigned>(m_screenW),
                              static_cast<unsigned>(m_screenH), AllPlanes, ZPixmap);
    if (!image)
        return;
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << m_screenW << ' ' << m_screenH << "\n255\n";
    for (int y = 0; y < m_screenH; ++y)
        for (int x = 0; x < m_screenW; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            out.put(static_cast<char>((p >> 16) & 0xFF));
            out.put(static_cast<char>((p >> 8) & 0xFF));
            out.put(static_cast<char>(p & 0xFF));
        }
    XDestroyImage(image);
}

void Monkey::checkSanitizerLogs()
{
    for (const auto &entry : fs::directory_iterator(m_appDir))
        if (entry.path().filename().string().rfind("sanitizer", 0) == 0) {
            std::ifstream in(entry.path());
            std::string line, first;
            while (std::getline(in, line))
                if (line.find("ERROR") != std::string::npos ||
                    line.find("runtime error") != std::string::npos) {
                    first = line;
                    break;
                }
            throw Failure("sanitizer report " + entry.path().string() + ": " + first);
        }
}

// The application has ended: by 終了 the work file holds exactly CR LF; by the frame of the data
// entry window it keeps what it held before the last action.
void Monkey::afterExit()
{
    checkSanitizerLogs();
    if (!WIFEXITED(m_exitStatus) || WEXITSTATUS(m_exitStatus) != 0)
        throw Failure("the application ended: " + describe(m_exitStatus));
    const std::string work = readFile(m_appDir / kWorkFile);
    if (work != "\r\n" && work != m_workBefore)
        throw Failure("after the application ended the work file holds neither CR LF nor what it "
                      "held before the last action (" +
                      std::to_string(work.size()) + " bytes)");
    if (m_inCheck) {
        ++m_counts.checkRestarts;
    } else {
        ++m_counts.restarts;
        if (work == "\r\n" && m_workBefore != "\r\n")
            ++m_counts.quitEnds;
    }
    countPdfs();
    logLine("# ended, restart");
    startApp();
}

// Lines each ending in CR LF, at most the 120 the grid holds: a bare CR or LF would be read as
// a line end the grid never had.
void Monkey::checkWorkFileShape()
{
    const std::string work = readFile(m_appDir / kWorkFile);
    int lines = 0;
    for (std::size_t i = 0; i < work.size(); ++i) {
        const bool pair = work[i] == '\r' && i + 1 < work.size() && work[i + 1] == '\n';
        if (pair) {
            ++lines;
            ++i;
        } else if (work[i] == '\r' || work[i] == '\n') {
            throw Failure("the work file holds a bare CR or LF");
        }
    }
    if (!work.empty() && work.back() != '\n')
        throw Failure("the work file's last line has no CR LF");
    if (lines > 120)
        throw Failure("the work file holds " + std::to_string(lines) + " lines");
}

std::vector<Monkey::Win> Monkey::windows()
{
    std::vector<Win> out;
    Window rootRet, parent, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(m_dpy, m_root, &rootRet, &parent, &children, &n))
        return out;
    for (unsigned i = 0; i < n; ++i) {
        XWindowAttributes a;
        if (children[i] == m_owner || !XGetWindowAttributes(m_dpy, children[i], &a) ||
            a.map_state != IsViewable || a.c_class == InputOnly)
            continue;
        Win w;
        w.id = children[i];
        w.popup = a.override_redirect;
        w.x = a.x;
        w.y = a.y;
        w.w = a.width;
        w.h = a.height;
        Window tf = 0;
        w.transient = XGetTransientForHint(m_dpy, w.id, &tf) && tf != 0;
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(m_dpy, w.id, m_netName, 0, 1024, False, m_utf8, &type, &format,
                               &count, &after, &data) == Success &&
            data) {
            w.title.assign(reinterpret_cast<char *>(data), count);
            XFree(data);
        }
        out.push_back(w);
    }
    if (children)
        XFree(children);
    return out; // bottom to top
}

std::optional<Monkey::Win> Monkey::form1()
{
    for (const auto &w : windows())
        if (!w.popup && !w.transient && w.title == kForm1Title)
            return w;
    return std::nullopt;
}

bool Monkey::waitForForm1(int ms)
{
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
        if (m_pid_app > 0 && waitpid(m_pid_app, &m_exitStatus, WNOHANG) == m_pid_app) {
            m_pid_app = -1;
            return false;
        }
        if (auto w = form1(); w && ping(w->id, 1000))
            return true;
        pump(50);
    }
    return false;
}

// A window manager's ping: the reply is sent by the application's GUI thread from its event
// loop, so it comes only when that thread is free to handle events. The X server answers xprop
// or a window list for a frozen application; this does not.
bool Monkey::ping(Window w, int ms)
{
    const long serial = ++m_pingSerial;
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = m_protocols;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(m_ping);
    ev.xclient.data.l[1] = serial;
    ev.xclient.data.l[2] = static_cast<long>(w);
    XSendEvent(m_dpy, w, False, NoEventMask, &ev);
    XFlush(m_dpy);
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
        pump(10);
        if (m_pongs.erase(serial))
            return true;
    }
    return false;
}

// After every action: the process still runs and answers within 5 s (or has ended cleanly, and
// then is checked and started again). Two pings in a row, so that the events queued before the
// first one have reached their widgets when the second returns.
void Monkey::probe()
{
    const auto end = Clock::now() + std::chrono::milliseconds(kAnswerMs);
    int answered = 0;
    while (answered < 2) {
        if (reapApp(0)) {
            afterExit();
            return;
        }
        checkSanitizerLogs();
        const auto wins = windows();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0)
            throw Failure("the application did not answer within " +
                          std::to_string(kAnswerMs / 1000) + " s");
        if (wins.empty()) {
            pump(20);
            continue;
        }
        if (ping(wins.back().id, static_cast<int>(std::min<long>(left.count(), 500))))
            ++answered;
    }
    checkWorkFileShape();
    const long ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        Clock::now() - (end - std::chrono::milliseconds(kAnswerMs)))
                        .count();
    if (ms > m_counts.slowestMs) {
        m_counts.slowestMs = ms;
        m_counts.slowest = m_lastAction;
    }
}

void Monkey::pump(int ms)
{
    XFlush(m_dpy);
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    do {
        while (XPending(m_dpy)) {
            XEvent ev;
            XNextEvent(m_dpy, &ev);
            handleEvent(ev);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(ms > 0 ? 2 : 0));
    } while (Clock::now() < end);
}

void Monkey::handleEvent(XEvent &ev)
{
    if (ev.type == ClientMessage && ev.xclient.message_type == m_protocols &&
        static_cast<Atom>(ev.xclient.data.l[0]) == m_ping) {
        m_pongs[ev.xclient.data.l[1]] = true;
    } else if (ev.type == SelectionRequest) {
        // The driver owns CLIPBOARD and PRIMARY for its pastes and serves them as UTF-8.
        XSelectionRequestEvent &r = ev.xselectionrequest;
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.requestor = r.requestor;
        reply.xselection.selection = r.selection;
        reply.xselection.target = r.target;
        reply.xselection.time = r.time;
        reply.xselection.property = r.property ? r.property : r.target;
        if (r.target == m_targets) {
            const Atom targets[] = {m_targets, m_utf8, m_textPlain, XA_STRING};
            XChangeProperty(m_dpy, r.requestor, reply.xselection.property, XA_ATOM, 32,
                            PropModeReplace, reinterpret_cast<const unsigned char *>(targets), 4);
        } else if (r.target == m_utf8 || r.target == m_textPlain || r.target == XA_STRING) {
            XChangeProperty(m_dpy, r.requestor, reply.xselection.property, r.target, 8,
                            PropModeReplace, reinterpret_cast<const unsigned char *>(m_clip.data()),
                            static_cast<int>(m_clip.size()));
        } else {
            reply.xselection.property = None;
        }
        XSendEvent(m_dpy, r.requestor, False, NoEventMask, &reply);
    }
}

void Monkey::sync()
{
    XSync(m_dpy, False);
    pump(0);
}

void Monkey::setClipboard(const std::string &data)
{
    m_clip = data;
    XSetSelectionOwner(m_dpy, m_clipboard, m_owner, CurrentTime);
    XSetSelectionOwner(m_dpy, XA_PRIMARY, m_owner, CurrentTime);
    sync();
}

KeyCode Monkey::keycodeOf(KeySym ks, bool &shift)
{
    shift = false;
    const KeyCode kc = XKeysymToKeycode(m_dpy, ks);
    if (!kc)
        return 0;
    if (XkbKeycodeToKeysym(m_dpy, kc, 0, 0) == ks)
        return kc;
    if (XkbKeycodeToKeysym(m_dpy, kc, 0, 1) == ks) {
        shift = true;
        return kc;
    }
    return 0;
}

// "alt+shift+Tab": modifiers by name, then a keysym name.
void Monkey::sendKeyChord(const std::string &chord)
{
    std::vector<KeyCode> mods;
    std::string rest = chord;
    for (;;) {
        const auto plus = rest.find('+');
        if (plus == std::string::npos || plus == 0)
            break;
        const std::string mod = rest.substr(0, plus);
        const KeySym ks = mod == "alt"     ? XK_Alt_L
                          : mod == "ctrl"  ? XK_Control_L
                          : mod == "shift" ? XK_Shift_L
                                           : NoSymbol;
        if (ks == NoSymbol)
            break;
        mods.push_back(XKeysymToKeycode(m_dpy, ks));
        rest = rest.substr(plus + 1);
    }
    const KeySym ks = XStringToKeysym(rest.c_str());
    bool shift = false;
    const KeyCode kc = ks == NoSymbol ? 0 : keycodeOf(ks, shift);
    if (!kc)
        throw Failure("no key for " + chord);
    if (shift)
        mods.push_back(XKeysymToKeycode(m_dpy, XK_Shift_L));
    for (KeyCode m : mods)
        XTestFakeKeyEvent(m_dpy, m, True, 0);
    XTestFakeKeyEvent(m_dpy, kc, True, 0);
    XTestFakeKeyEvent(m_dpy, kc, False, 0);
    for (auto m = mods.rbegin(); m != mods.rend(); ++m)
        XTestFakeKeyEvent(m_dpy, *m, False, 0);
    ++m_counts.keystrokes;
    sync();
}

// Characters of the keyboard map are typed with their keys, all others through spare keycodes
// given their Unicode keysyms. A keycode keeps its character as long as it can: Qt reads the
// map when it handles the change, so a keycode changed again before its keys were handled
// would type the later character.
KeySym keysymOf(char32_t c)
{
    if (c == U'\n')
        return XK_Return;
    if (c == U'\t')
        return XK_Tab;
    if (c >= 0x20 && c < 0x7F)
        return static_cast<KeySym>(c);
    return static_cast<KeySym>(0x1000000 + c);
}

KeyCode Monkey::spareKeycodeFor(KeySym ks)
{
    for (std::size_t k = 0; k < m_scratchSyms.size(); ++k)
        if (m_scratchSyms[k] == ks) {
            m_scratchUse[k] = ++m_scratchClock;
            return m_scratch[k];
        }
    std::size_t k = 0;
    if (m_scratchSyms.size() < m_scratch.size()) {
        k = m_scratchSyms.size();
        m_scratchSyms.push_back(ks);
        m_scratchUse.push_back(0);
    } else {
        k = static_cast<std::size_t>(std::min_element(m_scratchUse.begin(), m_scratchUse.end()) -
                                     m_scratchUse.begin());
        probe(); // the keys typed so far are handled before a keycode changes its character
        m_scratchSyms[k] = ks;
    }
    m_scratchUse[k] = ++m_scratchClock;
    KeySym pair[2] = {ks, ks};
    XChangeKeyboardMapping(m_dpy, m_scratch[k], 2, pair, 1);
    sync();
    return m_scratch[k];
}

void Monkey::typeText(const std::string &utf8)
{
    const KeyCode shiftKc = XKeysymToKeycode(m_dpy, XK_Shift_L);
    for (char32_t c : fromUtf8(utf8)) {
        const KeySym ks = keysymOf(c);
        bool shift = false;
        KeyCode kc = keycodeOf(ks, shift);
        if (!kc)
            kc = spareKeycodeFor(ks);
        if (shift)
            XTestFakeKeyEvent(m_dpy, shiftKc, True, 0);
        XTestFakeKeyEvent(m_dpy, kc, True, 0);
        XTestFakeKeyEvent(m_dpy, kc, False, 0);
        if (shift)
            XTestFakeKeyEvent(m_dpy, shiftKc, False, 0);
        ++m_counts.keystrokes;
        ++m_counts.characters;
        // A long text is typed by a fast typist, not thrown in at once: the 5 s answer is asked
        // for every few characters (a box of 10^5 characters takes its time for each).
        if (m_counts.characters % 4 == 0)
            probe();
    }
    sync();
}

void Monkey::click(int x, int y, int button, int times)
{
    XTestFakeMotionEvent(m_dpy, -1, x, y, 0);
    for (int t = 0; t < times; ++t) {
        XTestFakeButtonEvent(m_dpy, static_cast<unsigned>(button), True, 0);
        XTestFakeButtonEvent(m_dpy, static_cast<unsigned>(button), False, 0);
    }
    ++m_counts.clicks;
    sync();
}

// There is no window manager: the driver plays its part of giving the keyboard to the top
// window whenever the focus has fallen back to the root (a closed window leaves it there).
void Monkey::focusTop()
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_dpy, &focus, &revert);
    const auto wins = windows();
    for (const auto &w : wins)
        if (w.id == focus || w.popup)
            return;
    for (auto w = wins.rbegin(); w != wins.rend(); ++w)
        if (!w->popup) {
            XSetInputFocus(m_dpy, w->id, RevertToParent, CurrentTime);
            sync();
            return;
        }
}

// What a window manager sends when the title bar's close button is clicked.
void Monkey::closeWindow(Window w)
{
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = m_protocols;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(m_delete);
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_dpy, w, False, NoEventMask, &ev);
    ++m_counts.closes;
    sync();
}

std::string Monkey::randomAction()
{
    Rng &r = m_rng;
    const auto wins = windows();
    const int roll = r.below(1000);
    std::ostringstream a;
    if (roll < 260) {
        static const std::vector<std::string> keys = {
            "Tab",      "Tab",    "Tab",          "shift+Tab", "Escape",    "Return",
            "KP_Enter", "Menu",   "space",        "space",     "BackSpace", "Delete",
            "Up",       "Down",   "Left",         "Right",     "Home",      "End",
            "Prior",    "Next",   "shift+F10",    "ctrl+a",    "ctrl+c",    "ctrl+x",
            "ctrl+v",   "ctrl+z", "shift+Insert", "F1",        "alt+Down",  "shift+End"};
        a << "key " << keys[static_cast<std::size_t>(r.below(static_cast<int>(keys.size())))];
    } else if (roll < 400) {
        // Access keys of all four windows; 終了 (E) is rarer so that the windows live a while.
        static const std::string letters = "zhirskpzhirskpzhirskpe";
        a << "key alt+"
          << letters[static_cast<std::size_t>(r.below(static_cast<int>(letters.size())))];
    } else if (roll < 640) {
        const int len = r.chance(3) ? 300 + r.below(700) : 1 + r.below(12);
        a << "text " << toHex(generateText(r, len));
    } else if (roll < 700) {
        static const char *kinds[] = {"digits", "japanese", "mixed", "lines", "nul", "fullwidth"};
        const std::string kind = kinds[r.below(6)];
        const int len = r.chance(40) ? 100000 : 1 + r.below(40);
        // Full-width numbers into 相関図's multi-line χの最大目盛, where each converted character
        // once laid the line out again.
        const bool intoXxmax = kind == "fullwidth" && !wins.empty() && !wins.back().popup &&
                               wins.back().title == kForm3Title && r.chance(50);
        a << "paste " << kind << ' ' << len << ' ' << r.next() % 1000000007ULL << ' '
          << (intoXxmax      ? "xxmax"
              : r.chance(80) ? "ctrl+v"
                             : "middle");
    } else if (roll < 940) {
        int x, y;
        if (!wins.empty() && r.chance(85)) {
            const auto &w =
                r.chance(70)
                    ? wins.back()
                    : wins[static_cast<std::size_t>(r.below(static_cast<int>(wins.size())))];
            x = w.x + r.below(std::max(1, w.w));
            y = w.y + r.below(std::max(1, w.h));
        } else {
            x = r.below(m_screenW);
            y = r.below(m_screenH);
        }
        const int button = r.chance(80) ? 1 : r.chance(70) ? 3 : 2;
        a << "click " << x << ' ' << y << ' ' << button << ' ' << (r.chance(12) ? 2 : 1);
    } else if (roll < 990) {
        // Mostly the top window; sometimes one that a modal window blocks.
        a << "close " << (r.chance(75) ? "top" : std::to_string(r.below(4)));
    } else {
        a << "wait " << 200 + r.below(1200); // long enough for a tool tip
    }
    return a.str();
}

void Monkey::perform(const std::string &line)
{
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    if (verb.empty() || verb[0] == '#')
        return;
    ++m_counts.actions;
    m_lastAction = "action " + std::to_string(m_counts.actions) + " \"" + line.substr(0, 80) + "\"";
    m_workBefore = readFile(m_appDir / kWorkFile);
    {
        std::vector<Win> managed;
        bool popup = false;
        for (const auto &w : windows())
            (w.popup ? popup : (managed.push_back(w), popup)) = w.popup || popup;
        std::string top = popup             ? "(menu or list)"
                          : managed.empty() ? "(none)"
                                            : managed.back().title;
        // A message box bears the title of the window it belongs to.
        if (!popup && managed.size() >= 2 && top == managed[managed.size() - 2].title)
            top = "(message)";
        ++m_counts.topWindow[top];
    }
    if (verb == "key") {
        std::string chord;
        in >> chord;
        focusTop();
        sendKeyChord(chord);
        // An access key clicks its button 100 ms later (Qt's animated click); the answer must
        // come after that click, or a replay would send the next event before it.
        if (chord.rfind("alt+", 0) == 0)
            pump(150);
    } else if (verb == "text") {
        std::string hex;
        in >> hex;
        focusTop();
        typeText(fromHex(hex));
    } else if (verb == "paste") {
        std::string kind, how;
        int len = 0;
        std::uint64_t seed = 0;
        in >> kind >> len >> seed >> how;
        setClipboard(generatePaste(kind, len, seed));
        ++m_counts.pastes;
        focusTop();
        if (how == "xxmax") {
            const auto wins = windows();
            if (!wins.empty())
                clickClient(wins.back(), 1680 + 427, 2520 + 135);
            sendKeyChord("ctrl+v");
        } else if (how == "middle") {
            int rx, ry, wx, wy;
            unsigned mask;
            Window r1, c1;
            XQueryPointer(m_dpy, m_root, &r1, &c1, &rx, &ry, &wx, &wy, &mask);
            click(rx, ry, 2, 1);
        } else {
            sendKeyChord("ctrl+v");
        }
    } else if (verb == "click") {
        int x = 0, y = 0, button = 1, times = 1;
        in >> x >> y >> button >> times;
        click(x, y, button, times);
    } else if (verb == "close") {
        std::string which;
        in >> which;
        std::vector<Win> managed;
        for (const auto &w : windows())
            if (!w.popup)
                managed.push_back(w);
        if (!managed.empty()) {
            const std::size_t index =
                which == "top" ? managed.size() - 1
                               : std::min<std::size_t>(std::stoul(which), managed.size() - 1);
            closeWindow(managed[index].id);
        }
    } else if (verb == "wait") {
        int ms = 0;
        in >> ms;
        pump(ms);
    } else if (verb == "check") {
        --m_counts.actions;
        fileCheck();
        return;
    } else {
        throw Failure("unknown action in the log: " + line);
    }
    probe();
}

void Monkey::clickClient(const Win &w, int twipsX, int twipsY)
{
    click(w.x + twipsX / 15, w.y + twipsY / 15, 1, 1);
    probe();
}

// Closes menus and message boxes (Escape) and modal windows (their frame) from the top down.
void Monkey::closeDownToForm1()
{
    for (int round = 0; round < 40; ++round) {
        const auto wins = windows();
        if (wins.empty()) {
            probe();
            continue;
        }
        const Win &top = wins.back();
        if (!top.popup && !top.transient && top.title == kForm1Title)
            return;
        if (top.popup) {
            sendKeyChord("Escape");
        } else {
            closeWindow(top.id);
        }
        probe();
    }
    throw Failure("the windows over the data entry window did not close in 40 steps");
}

// Known data into a fresh data entry window: データ保存 to a new file, データ読み込み, データ保存
// again: the file holds the data twice; the view command writes them once to the work file.
// Every fifth check ends with 終了, which must leave exactly CR LF.
void Monkey::fileCheck()
{
    ++m_counts.checks;
    const long n = m_counts.checks;
    m_inCheck = true;
    logLine("# check " + std::to_string(n));
    m_lastAction = "check " + std::to_string(n);
    closeDownToForm1();
    // A fresh window: the folder lists back on the application folder, wherever the monkey took
    // them.
    // A message of an earlier command may still come up and block the frame's close: try again.
    for (int attempt = 0;; ++attempt) {
        const auto f = form1();
        if (!f)
            break;
        m_workBefore = readFile(m_appDir / kWorkFile);
        closeWindow(f->id);
        if (reapApp(kAnswerMs)) {
            afterExit(); // checks the work file and starts again
            break;
        }
        if (attempt == 5)
            throw Failure("closing the data entry window by its frame did not end the "
                          "application, and nothing blocks it");
        closeDownToForm1();
    }
    const std::vector<std::string> data = {
        "12.5", "3", "-4", "0.25", "１２", "あ", std::to_string(n), "1e2"};
    const std::string name = "check-" + std::to_string(n) + ".txt";
    std::string once;
    for (const auto &v : data) {
        std::string bytes = v;
        // Full-width digits typed into a grid box become ASCII as they are committed; other
        // Japanese text stays and is saved in CP932.
        if (v == "１２")
            bytes = "12";
        else if (v == "あ")
            bytes = "\x82\xA0";
        once += bytes + "\r\n";
    }
    auto w = form1();
    if (!w)
        throw Failure("no data entry window for the check");
    focusTop();
    clickClient(*w, 360 + 1000, 4080 + 180);  // データ新規入力
    clickClient(*w, 1440 + 1200, 2640 + 180); // txtTargetFile
    typeText(name);
    probe();
    clickClient(*w, 6000 + 400, 840 + 130); // Text1(0)
    for (std::size_t i = 0; i < data.size(); ++i) {
        typeText(data[i]);
        sendKeyChord("Tab");
    }
    probe();
    auto expectAlone = [&](const char *after) {
        const auto wins = windows();
        if (wins.size() != 1)
            throw Failure(std::string("a window or message appeared after ") + after + " (" +
                          (wins.empty() ? std::string("none") : wins.back().title) + ")");
    };
    const fs::path file = m_appDir / name;
    clickClient(*w, 360 + 1000, 5040 + 180); // データ保存
    expectAlone("データ保存");
    if (readFile(file) != once)
        throw Failure("the data file " + file.string() + " does not hold the typed data");
    clickClient(*w, 360 + 1000, 4560 + 180); // データ読み込み
    expectAlone("データ読み込み");
    clickClient(*w, 360 + 1000, 5040 + 180); // データ保存
    expectAlone("the second データ保存");
    if (readFile(file) != once + once)
        throw Failure("the data file " + file.string() + " does not hold the data twice");
    clickClient(*w, 240 + 1200, 6480 + 240); // 相関図と相関検定
    if (readFile(m_appDir / kWorkFile) != once)
        throw Failure("the work file does not hold the loaded data");
    fs::remove(file);
    if (n % 5 == 0) {
        ++m_counts.quitChecks;
        closeDownToForm1();
        w = form1();
        if (!w)
            throw Failure("no data entry window for 終了");
        m_workBefore = "\r\n"; // only CR LF is right here
        click(w->x + (240 + 600) / 15, w->y + (7680 + 240) / 15, 1, 1);
        if (!reapApp(kAnswerMs))
            throw Failure("終了 did not end the application within 5 s");
        if (readFile(m_appDir / kWorkFile) != "\r\n")
            throw Failure("終了 did not leave exactly CR LF in the work file");
        afterExit();
    }
    m_inCheck = false;
}

void Monkey::runRandom(std::uint64_t seed, int seconds)
{
    m_rng = Rng{seed};
    logLine("# seed " + std::to_string(seed));
    startApp();
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    long sinceCheck = 0;
    while (Clock::now() < end) {
        std::string line;
        if (++sinceCheck > kCheckEvery) {
            line = "check";
            sinceCheck = 0;
        } else {
            line = randomAction();
        }
        logLine(line);
        performOrRecord(line);
    }
    logLine("check");
    performOrRecord("check");
    if (m_counts.findings > 0)
        throw Failure(std::to_string(m_counts.findings) +
                      " findings, each with its replay log in " + m_run.string());
}

// Without keep-going the first finding ends the run. With it, the finding is kept as a short
// replay (the actions since the application's last start, and the work file it started with),
// and the application starts again.
void Monkey::performOrRecord(const std::string &line)
{
    if (line != "check" || m_sinceStart.empty() || m_sinceStart.back() != "check")
        m_sinceStart.push_back(line);
    try {
        perform(line);
        m_failedStarts = 0;
    } catch (const Failure &f) {
        if (!m_keepGoing || ++m_failedStarts > 3)
            throw;
        const long n = ++m_counts.findings;
        const std::string base = (m_run / ("finding-" + std::to_string(n))).string();
        std::fprintf(stderr, "monkey: finding %ld after %s: %s (replay: %s.log)\n", n,
                     m_lastAction.c_str(), f.what(), base.c_str());
        logLine("# finding " + std::to_string(n) + ": " + f.what());
        {
            std::ofstream out(base + ".log");
            out << "# " << f.what() << '\n';
            for (const auto &l : m_sinceStart)
                out << l << '\n';
            std::ofstream(base + ".log.sagyoFile.txt", std::ios::binary) << m_startWork;
        }
        screenshot(base + ".ppm");
        stopApp();
        for (const auto &entry : fs::directory_iterator(m_appDir))
            if (entry.path().filename().string().rfind("sanitizer", 0) == 0)
                fs::rename(entry.path(), base + "." + entry.path().filename().string());
        m_inCheck = false;
        startApp();
    }
}

void Monkey::replay(const fs::path &log)
{
    std::ifstream in(log);
    if (!in)
        throw Failure("cannot read " + log.string());
    // A finding's replay starts from the work file its application started with.
    const fs::path work = log.string() + ".sagyoFile.txt";
    if (fs::exists(work))
        fs::copy_file(work, m_appDir / kWorkFile, fs::copy_options::overwrite_existing);
    startApp();
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        logLine(line);
        perform(line);
    }
}

} // namespace

int main(int argc, char **argv)
{
    std::string app, run, replay;
    std::uint64_t seed = 1;
    int seconds = 60;
    bool keepGoing = false;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        if (key == "--app")
            app = value;
        else if (key == "--run")
            run = value;
        else if (key == "--seed")
            seed = std::stoull(value);
        else if (key == "--seconds")
            seconds = std::stoi(value);
        else if (key == "--replay")
            replay = value;
        else if (key == "--keep-going")
            keepGoing = value == "1";
    }
    if (app.empty() || run.empty()) {
        std::fprintf(stderr, "usage: soukan_monkey --app PATH --run DIR (--seed N --seconds S | "
                             "--replay LOG)\n");
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);
    Monkey monkey(fs::absolute(app).string(), fs::absolute(run));
    monkey.m_keepGoing = keepGoing;
    const auto start = Clock::now();
    int status = 0;
    try {
        monkey.open();
        if (replay.empty())
            monkey.runRandom(seed, seconds);
        else
            monkey.replay(replay);
    } catch (const Unconfinable &u) {
        std::fprintf(stderr, "monkey: skipped: %s\n", u.what());
        return 77;
    } catch (const Failure &f) {
        std::fprintf(stderr, "monkey: FAIL after %s: %s\n", monkey.m_lastAction.c_str(), f.what());
        monkey.screenshot((fs::absolute(run) / "screen.ppm").string());
        status = 1;
    }
    monkey.stopApp();
    monkey.countPdfs();
    const auto &c = monkey.counts();
    const long secs =
        std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count();
    const std::string what = replay.empty() ? "seed " + std::to_string(seed) : "replay";
    std::printf("monkey: %s %s, %ld s: %ld actions, %ld keystrokes (%ld characters), "
                "%ld clicks, %ld pastes, %ld closes, %ld restarts (%ld by 終了), %ld checks "
                "(%ld with 終了, %ld restarts), %ld PDF prints, %ld findings\n",
                status ? "failed" : "passed", what.c_str(), secs, c.actions, c.keystrokes,
                c.characters, c.clicks, c.pastes, c.closes, c.restarts, c.quitEnds, c.checks,
                c.quitChecks, c.checkRestarts, c.pdfs, c.findings);
    std::printf("monkey:   slowest answer %ld ms, after: %s\n", c.slowestMs, c.slowest.c_str());
    for (const auto &[title, count] : c.topWindow)
        std::printf("monkey:   %6ld actions on %s\n", count, title.c_str());
    return status;
}
