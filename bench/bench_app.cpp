// Timings of what a user waits on (start-up, each window, each drawing, each print), each beside
// a bare Qt program doing the same work; the ratios and their goals are printed after the run.
#include "bench/bare_windows.h"
#include "data/work_file.h"
#include "draw/designed_font.h"
#include "draw/picture_box.h"
#include "draw/printer_page.h"
#include "draw/replay.h"
#include "stats/exact_inference.h"
#include "stats/pearson.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/form4.h"
#include "ui/view_export.h"
#include "views/exact_test_texts.h"

#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define SOUKAN_BENCH_TOGGLE_COLLECT() CALLGRIND_TOGGLE_COLLECT
#else
#define SOUKAN_BENCH_TOGGLE_COLLECT()
#endif

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <QWidget>

#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>
#include <utility>
#include <vector>

extern char **environ;

using namespace soukan;

namespace {

constexpr int kPairs = 60;
// Starts of each program in the cold start-up benchmark.
constexpr int kColdStarts = 40;

// 60 heights and weights typed with one decimal place, x and y alternating: the work file.
std::vector<std::string> sampleLines()
{
    std::vector<std::string> lines;
    std::mt19937 random(60);
    std::uniform_real_distribution<double> height(145.0, 185.0);
    std::uniform_real_distribution<double> noise(-8.0, 8.0);
    for (int k = 0; k < kPairs; ++k) {
        const double x = height(random);
        const double y = 45.0 + 0.9 * (x - 145.0) + noise(random);
        lines.push_back(QString::number(x, 'f', 1).toStdString());
        lines.push_back(QString::number(y, 'f', 1).toStdString());
    }
    return lines;
}

// The axis ranges typed into both views.
const QString kXMax = QStringLiteral("190");
const QString kXMin = QStringLiteral("140");
const QString kYMax = QStringLiteral("100");
const QString kYMin = QStringLiteral("30");

const QString kWorkFile = QString::fromUtf8(WorkFile::name);

template <typename T> T *child(const QWidget &window, const char *name)
{
    return window.findChild<T *>(QString::fromLatin1(name));
}

// Only the timed parts are counted by a profiler that is told so, so that a profile shows what
// a step costs and not the windows made around it: under `valgrind --tool=callgrind
// --collect-atstart=no`, and under `perf record -D -1 --control fifo:CTL,ACK` with
// BENCH_PERF_CONTROL=CTL,ACK (the two named pipes perf reads and answers on).
// How many timed parts ran, for counts per step from a profiler's totals.
long &timedParts()
{
    static long parts = 0;
    return parts;
}

void collect(bool on)
{
    static bool collecting = false;
    static const auto perf = [] {
        std::pair<int, int> fds{-1, -1};
        const QByteArray pipes = qgetenv("BENCH_PERF_CONTROL");
        const qsizetype comma = pipes.indexOf(',');
        if (comma > 0) {
            fds.first = ::open(pipes.left(comma).constData(), O_WRONLY | O_CLOEXEC);
            fds.second = ::open(pipes.mid(comma + 1).constData(), O_RDONLY | O_CLOEXEC);
        }
        return fds;
    }();
    if (on == collecting)
        return;
    collecting = on;
    timedParts() += on ? 1 : 0;
    SOUKAN_BENCH_TOGGLE_COLLECT();
    if (perf.first >= 0 && perf.second >= 0) {
        const std::string_view command = on ? "enable\n" : "disable\n";
        char ack[8];
        if (::write(perf.first, command.data(), command.size()) > 0)
            benchmark::DoNotOptimize(::read(perf.second, ack, sizeof ack));
    }
}

void pause(benchmark::State &state)
{
    state.PauseTiming();
    collect(false);
}

void resume(benchmark::State &state)
{
    collect(true);
    state.ResumeTiming();
}

// One filter on the application for the whole run, the same for both sides: it answers the
// modal windows of a step and tells when the widgets a step waits for have painted. Made once,
// so that no step pays for a timer or a filter of its own.
class StepWatcher : public QObject
{
public:
    using Accepts = std::function<bool(const QWidget &)>;

    static StepWatcher &instance()
    {
        static auto *watcher = [] {
            auto *w = new StepWatcher(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(w);
            return w;
        }();
        return *watcher;
    }

    std::vector<Accepts> waiting;
    bool answering = false;
    int opened = 0;

protected:
    bool eventFilter(QObject *target, QEvent *event) override
    {
        if (!target->isWidgetType())
            return false;
        auto &widget = *static_cast<QWidget *>(target);
        if (event->type() == QEvent::Paint && !waiting.empty())
            std::erase_if(waiting, [&widget](const Accepts &a) { return a(widget); });
        else if (answering && event->type() == QEvent::Show && widget.isWindow() &&
                 widget.windowModality() != Qt::NonModal) {
            // Closed once its own event loop runs, as a user who reads it at once would.
            ++opened;
            QMetaObject::invokeMethod(
                &widget,
                [&widget] {
                    if (auto *dialog = qobject_cast<QDialog *>(&widget))
                        dialog->reject();
                    else
                        widget.close();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    using QObject::QObject;
};

// Runs the action; every modal window it opens is closed as soon as it shows. Gives how many
// opened.
int answering(const std::function<void()> &action)
{
    StepWatcher &watcher = StepWatcher::instance();
    watcher.opened = 0;
    watcher.answering = true;
    action();
    watcher.answering = false;
    return watcher.opened;
}

int clickAnswering(QAbstractButton *button)
{
    return answering([button] { button->click(); });
}

// The same ranges into the application's boxes and the bare ones, found by the same names.
void typeRanges(QWidget &view)
{
    if (auto *plain = child<QPlainTextEdit>(view, "xxmax"))
        plain->setPlainText(kXMax);
    else
        child<QLineEdit>(view, "xxmax")->setText(kXMax);
    child<QLineEdit>(view, "xxmin")->setText(kXMin);
    child<QLineEdit>(view, "yymax")->setText(kYMax);
    child<QLineEdit>(view, "yymin")->setText(kYMin);
}

// Ends a step at the real paint, as the user sees it: events are handled until each watched
// widget has received its own paint event (the whole paint pass it belongs to is then done).
// Made before the step, since a show or a click may paint at once.
class PaintWatch
{
public:
    using Accepts = StepWatcher::Accepts;

    explicit PaintWatch(std::vector<Accepts> waited)
    {
        StepWatcher::instance().waiting = std::move(waited);
    }
    explicit PaintWatch(const QWidget &widget)
        : PaintWatch(std::vector<Accepts>{[&widget](const QWidget &w) { return &w == &widget; }})
    {}
    ~PaintWatch() { StepWatcher::instance().waiting.clear(); }

    // False when no paint came within ten seconds.
    bool wait()
    {
        const std::vector<Accepts> &waiting = StepWatcher::instance().waiting;
        QElapsedTimer waited;
        waited.start();
        while (!waiting.empty()) {
            if (waited.elapsed() > 10000) {
                std::cerr << "warning: a step ended without its paint\n";
                return false;
            }
            QCoreApplication::processEvents();
        }
        return true;
    }
};

// Waits for both widgets' paints.
std::vector<PaintWatch::Accepts> bothOf(const QWidget &a, const QWidget &b)
{
    return {[&a](const QWidget &w) { return &w == &a; },
            [&b](const QWidget &w) { return &w == &b; }};
}

// Shows the window and waits for its first paint.
void showPainted(QWidget &window)
{
    PaintWatch painted(window);
    window.show();
    painted.wait();
}

// Paints still due (typed boxes, say) are done before the timing starts.
void paintsDone()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Work left behind by a window (deferred deletes, posted updates) is done outside the timing.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QString pdfPath()
{
    return QDir::current().absoluteFilePath(QStringLiteral("bench.pdf"));
}

// What a bare program does with the work file and the range boxes before it draws.
struct BareInput
{
    std::vector<double> x;
    std::vector<double> y;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

BareInput bareInput(const QWidget &view)
{
    BareInput input;
    const std::vector<QString> lines = bare::readLines(kWorkFile);
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        input.x.push_back(lines[i].toDouble());
        input.y.push_back(lines[i + 1].toDouble());
    }
    if (const auto *plain = child<QPlainTextEdit>(view, "xxmax"))
        input.xmax = plain->toPlainText().toDouble();
    else
        input.xmax = child<QLineEdit>(view, "xxmax")->text().toDouble();
    input.xmin = child<QLineEdit>(view, "xxmin")->text().toDouble();
    input.ymax = child<QLineEdit>(view, "yymax")->text().toDouble();
    input.ymin = child<QLineEdit>(view, "yymin")->text().toDouble();
    return input;
}

// The drawings write in the face a picture box and the printer page take when the window gives
// them none; the bare drawings use the same face, so that both sides shape the same glyphs.
QFont pointFont(double points, bool bold)
{
    static const QString family = QString::fromStdString(PictureBox().surface().font().family);
    QFont font = QApplication::font();
    font.setFamily(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void writeAt(QPainter &painter, QPointF place, const QString &text)
{
    const double ascent = QFontMetricsF(painter.font(), painter.device()).ascent();
    painter.drawText(QPointF(place.x(), place.y() + ascent), text);
}

// The scatter diagram's grid, labels and circles, with `scale` device units per twip.
void drawScatterPlain(QPainter &painter, double scale, int gridWidth, const BareInput &in)
{
    const auto at = [scale](double x, double y) { return QPointF(x * scale, y * scale); };
    const QPen major(QColor(0, 0, 0x80), gridWidth, Qt::SolidLine, Qt::FlatCap);
    const QPen minor(QColor(0x80, 0x80, 0x80), gridWidth,
                     gridWidth == 1 ? Qt::DotLine : Qt::SolidLine, Qt::FlatCap);
    for (int i = 1; i <= 25; ++i) {
        painter.setPen(i % 5 == 0 ? major : minor);
        painter.drawLine(at(960, 7920 - 300 * i), at(8800, 7920 - 300 * i));
    }
    for (int j = 1; j <= 26; ++j) {
        painter.setPen(j % 5 == 0 ? major : minor);
        painter.drawLine(at(960 + 300 * j, 240), at(960 + 300 * j, 7920));
    }
    painter.setFont(pointFont(9, false));
    painter.setPen(QColor(0, 0, 0x80));
    for (int i = 0; i < 6; ++i) {
        writeAt(painter, at(150, 7850 - 1500 * i),
                QString::number(in.ymin + (in.ymax - in.ymin) / 5 * i));
        writeAt(painter, at(800 + 1500 * i, 8000),
                QString::number(in.xmin + (in.xmax - in.xmin) / 5 * i));
    }
    painter.setPen(QPen(QColor(0xFF, 0, 0), 4, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    for (std::size_t k = 0; k < in.x.size(); ++k) {
        const QPointF centre = at(960 + 7500 / (in.xmax - in.xmin) * (in.x[k] - in.xmin),
                                  7920 - 7500 / (in.ymax - in.ymin) * (in.y[k] - in.ymin));
        painter.drawEllipse(centre, 50 * scale, 50 * scale);
    }
}

// The correlation table's rules, its 25 counts and 12 labels, with `scale` device units per twip.
void drawTablePlain(QPainter &painter, double scale, const BareInput &in)
{
    int counts[5][5] = {};
    const double xStep = (in.xmax - in.xmin) / 5;
    const double yStep = (in.ymax - in.ymin) / 5;
    for (std::size_t k = 0; k < in.x.size(); ++k) {
        const int i = std::clamp(static_cast<int>((in.x[k] - in.xmin) / xStep), 0, 4);
        const int j = std::clamp(static_cast<int>((in.y[k] - in.ymin) / yStep), 0, 4);
        ++counts[i][j];
    }
    const auto at = [scale](double x, double y) { return QPointF(x * scale, y * scale); };
    for (int r = 1; r <= 7; ++r) {
        painter.setPen(QPen(Qt::black, r == 1 || r >= 6 ? 4 : 2, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(at(500, 1000 + 800 * (r - 1)), at(10100, 1000 + 800 * (r - 1)));
    }
    for (int c = 1; c <= 7; ++c) {
        painter.setPen(QPen(Qt::black, c <= 2 || c == 7 ? 4 : 2, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(at(500 + 1600 * (c - 1), 1000), at(500 + 1600 * (c - 1), 5800));
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(at(500, 5800), at(2100, 5000));
    painter.setFont(pointFont(15, false));
    painter.setPen(QColor(0, 0, 0xFF));
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            writeAt(painter, at(2600 + 1600 * i, 4600 - 800 * j), QString::number(counts[i][j]));
    painter.setPen(QColor(0, 0x80, 0));
    writeAt(painter, at(1400, 5300), QStringLiteral("χ"));
    writeAt(painter, at(1000, 5000), QStringLiteral("ｙ"));
    painter.setFont(pointFont(12, true));
    for (int i = 0; i < 5; ++i) {
        writeAt(painter, at(2300 + 1600 * i, 5300),
                QString::number(in.xmin + xStep * i) + QStringLiteral("～"));
        writeAt(painter, at(800, 4500 - 800 * i),
                QString::number(in.ymin + yStep * i) + QStringLiteral("～"));
    }
}

// Pearson's r of the pairs in doubles, and the report's 16 lines in its fonts.
void drawReportPlain(QPainter &painter, const BareInput &in)
{
    const double n = static_cast<double>(in.x.size());
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (std::size_t k = 0; k < in.x.size(); ++k) {
        sx += in.x[k];
        sy += in.y[k];
        sxx += in.x[k] * in.x[k];
        syy += in.y[k] * in.y[k];
        sxy += in.x[k] * in.y[k];
    }
    const double r = (sxy - sx * sy / n) / std::sqrt((sxx - sx * sx / n) * (syy - sy * sy / n));
    const QString lines[] = {
        QString(),
        QStringLiteral("  相 関 係 数 に 関 す る 検 定 （ｒ検定）"),
        QString(),
        QStringLiteral(" 帰無仮説  H0   :\u3000 母相関係数は0である"),
        QStringLiteral(" 対立仮説  H1   :\u3000 母相関係数は0ではない"),
        QString(),
        QStringLiteral("標本相関係数    ｒ＝  ") + QString::number(r, 'g', 7),
        QString(),
        QStringLiteral(" サンプルサイズ  ｎ＝  ") + QString::number(in.x.size()),
        QStringLiteral(" 自由度\u3000\u3000\u3000\u3000  \u3000＝  ") +
            QString::number(in.x.size() - 2),
        QStringLiteral(" ｒ（0.01）＝\u3000.33"),
        QStringLiteral(" ｒ（0.05）＝\u3000.25"),
        QString(),
        QStringLiteral("統計的判断\u3000： 対立仮説  H1 を採択する"),
        QStringLiteral("（\u3000危険率\u3000１％）"),
        QStringLiteral("つまり\u3000ｘ と ｙ の間に相関関係がある"),
    };
    double y = 0;
    int line = 0;
    for (const QString &text : lines) {
        const qreal points = line < 1 ? 9.75 : line < 3 ? 12.0 : line < 13 ? 10.0 : 12.0;
        painter.setFont(bare::designedFont(points, line >= 1));
        painter.setPen(line == 1 ? QColor(0, 0, 0xFF) : Qt::black);
        const QFontMetricsF metrics(painter.font(), painter.device());
        painter.drawText(QPointF(0, y + metrics.ascent()), text);
        y += metrics.height();
        ++line;
    }
}

// What a window shows, by kind: captions with their resolved fonts, and how many boxes and lists.
std::multiset<std::string> looks(const QWidget &window)
{
    std::multiset<std::string> seen;
    for (const QWidget *w : window.findChildren<QWidget *>()) {
        const QFontInfo font(w->font());
        const std::string face = font.family().toStdString() + " " +
                                 std::to_string(font.pixelSize()) + (font.bold() ? " bold" : "");
        if (const auto *label = qobject_cast<const QLabel *>(w))
            seen.insert("label " + label->text().toStdString() + " in " + face);
        else if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            seen.insert("button " + button->text().toStdString() + " in " + face);
        else if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w))
            seen.insert("text box");
        else if (qobject_cast<const QListWidget *>(w))
            seen.insert("list");
        else if (qobject_cast<const QComboBox *>(w))
            seen.insert("drop-down list");
    }
    return seen;
}

// Warns when a bare window no longer shows what the application's window shows.
bool sameLooks(const char *name, const QWidget &ours, const QWidget &bare)
{
    const std::multiset<std::string> a = looks(ours);
    const std::multiset<std::string> b = looks(bare);
    if (a == b)
        return true;
    std::cerr << "warning: the bare " << name << " differs from the application's:\n";
    for (const std::string &only : a)
        if (!b.count(only))
            std::cerr << "  only in the application: " << only << '\n';
    for (const std::string &only : b)
        if (!a.count(only))
            std::cerr << "  only in the bare window: " << only << '\n';
    return false;
}

// The process started with the environment of this one, the first-paint library preloaded,
// in the folder with the work file; gives whether it ended well.
bool runToFirstPaint(const char *program)
{
    std::vector<std::string> variables;
    for (char **v = environ; *v; ++v)
        if (std::strncmp(*v, "LD_PRELOAD=", 11) != 0)
            variables.emplace_back(*v);
    variables.emplace_back(std::string("LD_PRELOAD=") + FIRST_PAINT_HOOK_PATH);
    std::vector<char *> envp;
    for (std::string &v : variables)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string path = program;
    char *argv[] = {path.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void coldStart(benchmark::State &state, const char *program)
{
    for (auto _ : state) {
        if (!runToFirstPaint(program))
            state.SkipWithError("the program did not start and end");
    }
}

void startUpForm1(benchmark::State &state)
{
    for (auto _ : state) {
        auto form = std::make_unique<Form1>([] {});
        showPainted(*form);
        pause(state);
        if (child<QLineEdit>(*form, "Text1(119)")->text().isEmpty())
            state.SkipWithError("the grid was not filled from the work file");
        form.reset();
        settle();
        resume(state);
    }
}

void startUpBare(benchmark::State &state)
{
    for (auto _ : state) {
        std::unique_ptr<QWidget> form = bare::form1();
        showPainted(*form);
        pause(state);
        form.reset();
        settle();
        resume(state);
    }
}

template <typename Form> std::unique_ptr<Form> makeView()
{
    if constexpr (std::is_same_v<Form, Form4>)
        return std::make_unique<Form4>(nullptr);
    else
        return std::make_unique<Form>([] {}, nullptr);
}

template <typename Form> void openView(benchmark::State &state)
{
    for (auto _ : state) {
        std::unique_ptr<Form> view = makeView<Form>();
        showPainted(*view);
        pause(state);
        view.reset();
        settle();
        resume(state);
    }
}

void openBare(benchmark::State &state, bare::View (*make)())
{
    for (auto _ : state) {
        bare::View view = make();
        showPainted(*view.window);
        pause(state);
        view.window.reset();
        settle();
        resume(state);
    }
}

// Form3 open with its ranges typed, and drawn `earlier` times before the timed click.
void scatterDrawing(benchmark::State &state, int earlier)
{
    for (auto _ : state) {
        pause(state);
        auto view = makeView<Form3>();
        showPainted(*view);
        typeRanges(*view);
        auto *draw = child<QPushButton>(*view, "Command1");
        auto *picture = child<PictureBox>(*view, "Picture1");
        for (int i = 0; i < earlier; ++i)
            clickAnswering(draw);
        paintsDone();
        PaintWatch painted(*picture);
        resume(state);
        const int messages = clickAnswering(draw);
        painted.wait();
        pause(state);
        if (messages != 0 ||
            itemsOf<DrawnCircle>(picture->surface().displayList()).size() != kPairs)
            state.SkipWithError("the diagram was not drawn with 60 points");
        view.reset();
        settle();
        resume(state);
    }
}

// The bare views draw as the application does: the ranges and the work file read, the box
// erased, drawn and painted.
void drawScatterBare(bare::View &view, int gridWidth)
{
    const BareInput input = bareInput(*view.window);
    view.canvas->erase();
    QPainter painter(&view.canvas->image());
    drawScatterPlain(painter, 1.0 / 15, gridWidth, input);
    painter.end();
    view.canvas->update();
}

// The second drawing has 4-pixel grid lines, as the diagram's is.
void scatterBare(benchmark::State &state, int earlier)
{
    for (auto _ : state) {
        pause(state);
        bare::View view = bare::form3();
        showPainted(*view.window);
        typeRanges(*view.window);
        for (int i = 0; i < earlier; ++i)
            drawScatterBare(view, 1);
        paintsDone();
        PaintWatch painted(*view.canvas);
        resume(state);
        drawScatterBare(view, earlier == 0 ? 1 : 4);
        painted.wait();
        pause(state);
        view.window.reset();
        settle();
        resume(state);
    }
}

void tableDisplay(benchmark::State &state)
{
    for (auto _ : state) {
        pause(state);
        auto view = makeView<Form2>();
        showPainted(*view);
        typeRanges(*view);
        auto *show = child<QPushButton>(*view, "Command1");
        auto *picture = child<PictureBox>(*view, "Picture1");
        paintsDone();
        PaintWatch painted(*picture);
        resume(state);
        const int messages = clickAnswering(show);
        painted.wait();
        pause(state);
        if (messages != 0 || itemsOf<DrawnText>(picture->surface().displayList()).size() != 37)
            state.SkipWithError("the table was not displayed with its counts");
        view.reset();
        settle();
        resume(state);
    }
}

void tableBare(benchmark::State &state)
{
    for (auto _ : state) {
        pause(state);
        bare::View view = bare::form2();
        showPainted(*view.window);
        typeRanges(*view.window);
        paintsDone();
        PaintWatch painted(*view.canvas);
        resume(state);
        const BareInput input = bareInput(*view.window);
        view.canvas->erase();
        QPainter painter(&view.canvas->image());
        drawTablePlain(painter, 1.0 / 15, input);
        painter.end();
        view.canvas->update();
        painted.wait();
        pause(state);
        view.window.reset();
        settle();
        resume(state);
    }
}

void testReport(benchmark::State &state)
{
    for (auto _ : state) {
        pause(state);
        auto view = makeView<Form4>();
        showPainted(*view);
        auto *start = child<QPushButton>(*view, "Command1");
        auto *report = child<PictureBox>(*view, "Picture1");
        auto *verdict = child<PictureBox>(*view, "Picture2");
        paintsDone();
        PaintWatch painted(bothOf(*report, *verdict));
        resume(state);
        const int messages = clickAnswering(start);
        painted.wait();
        pause(state);
        if (messages != 0 || itemsOf<DrawnText>(report->surface().displayList()).size() < 10)
            state.SkipWithError("the report was not written");
        view.reset();
        settle();
        resume(state);
    }
}

void testReportBare(benchmark::State &state)
{
    // Decoded once per process, in the image's own format: each showing is a plain copy.
    static const QImage verdict =
        QImage(QStringLiteral(":/pictures/one_percent.bmp")).convertToFormat(QImage::Format_RGB32);
    for (auto _ : state) {
        pause(state);
        bare::View view = bare::form4();
        showPainted(*view.window);
        paintsDone();
        PaintWatch painted(bothOf(*view.canvas, *view.verdict));
        resume(state);
        const std::vector<QString> lines = bare::readLines(kWorkFile);
        BareInput input;
        for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
            input.x.push_back(lines[i].toDouble());
            input.y.push_back(lines[i + 1].toDouble());
        }
        QPainter painter(&view.canvas->image());
        drawReportPlain(painter, input);
        painter.end();
        view.verdict->erase();
        QPainter(&view.verdict->image()).drawImage(0, 0, verdict);
        view.canvas->update();
        view.verdict->update();
        painted.wait();
        pause(state);
        view.window.reset();
        settle();
        resume(state);
    }
}

// The view open with its ranges typed (and drawn on screen once); the print button clicked, the
// message naming the PDF file closed as soon as it shows.
template <typename Form> void printView(benchmark::State &state)
{
    auto view = makeView<Form>();
    view->printer().setOutputPdf(pdfPath());
    showPainted(*view);
    typeRanges(*view);
    clickAnswering(child<QPushButton>(*view, "Command1"));
    auto *print = child<QPushButton>(*view, "Command5");
    for (auto _ : state) {
        const int messages = clickAnswering(print);
        pause(state);
        if (messages != 1 || !QFile::exists(pdfPath()))
            state.SkipWithError("the view was not printed to a PDF file");
        QFile::remove(pdfPath());
        resume(state);
    }
}

// The same drawing on an A4 PDF page at high resolution, then the same message over the window.
void printBare(benchmark::State &state, bool scatter)
{
    bare::View view = scatter ? bare::form3() : bare::form2();
    showPainted(*view.window);
    typeRanges(*view.window);
    const QString title = view.window->windowTitle();
    const QString text =
        QStringLiteral("「%1」をPDFファイルに保存しました。\n保存先：%2")
            .arg(scatter ? QStringLiteral("相関図") : QStringLiteral("相関表"), pdfPath());
    for (auto _ : state) {
        const BareInput input = bareInput(*view.window);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath());
        printer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter;
        if (!painter.begin(&printer)) {
            state.SkipWithError("no PDF page");
            break;
        }
        const double scale = printer.resolution() / 1440.0;
        if (scatter) {
            drawScatterPlain(painter, scale, 4, input);
            painter.setPen(QPen(QColor(0, 0, 0x80), 3, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPointF(960 * scale, 7920 * scale),
                             QPointF(8800 * scale, 7920 * scale));
            painter.drawLine(QPointF(960 * scale, 240 * scale), QPointF(960 * scale, 7920 * scale));
        } else {
            drawTablePlain(painter, scale, input);
        }
        painter.end();
        answering([&] {
            QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, view.window.get());
            box.exec();
        });
        pause(state);
        QFile::remove(pdfPath());
        resume(state);
    }
}

// The window 「詳しい検定結果」 opened from the report's context menu after a computation.
void detailsOpen(benchmark::State &state)
{
    for (auto _ : state) {
        pause(state);
        auto view = makeView<Form4>();
        showPainted(*view);
        clickAnswering(child<QPushButton>(*view, "Command1"));
        paintsDone();
        auto *action = view->findChild<QAction *>(QStringLiteral("ExactTestAction"));
        PaintWatch painted(
            {[](const QWidget &w) { return w.objectName() == QLatin1String("ExactTestWindow"); }});
        resume(state);
        action->trigger();
        painted.wait();
        pause(state);
        if (!view->findChild<QWidget *>(QStringLiteral("ExactTestWindow")))
            state.SkipWithError("the detailed results did not open");
        view.reset();
        settle();
        resume(state);
    }
}

// The same figures in a plain dialog beside the bare test window; the figures are computed
// before, as the application computes them with the report.
void detailsBare(benchmark::State &state)
{
    const PairSet pairs = readPairs(WorkFile::name).pairs;
    const CorrelationTestResult designed = computeCorrelationTest(pairs);
    const ExactTestTexts texts = exactTestTexts(computeExactRTest(pairs), designed);
    std::vector<std::pair<QString, QString>> rows;
    for (const auto &[name, figure] : texts.rows)
        rows.emplace_back(QString::fromStdString(name), QString::fromStdString(figure));
    QStringList notes;
    for (const std::string &note : texts.notes)
        notes.append(QString::fromStdString(note));
    for (auto _ : state) {
        pause(state);
        bare::View view = bare::form4();
        showPainted(*view.window);
        paintsDone();
        std::unique_ptr<QDialog> details;
        PaintWatch painted({[&details](const QWidget &w) { return &w == details.get(); }});
        resume(state);
        details = bare::details(view.window.get(), rows, notes.join(QLatin1Char('\n')));
        details->adjustSize();
        details->move(view.window->frameGeometry().topRight() + QPoint(9, 0));
        details->show();
        painted.wait();
        pause(state);
        details.reset();
        view.window.reset();
        settle();
        resume(state);
    }
}

QString svgPath()
{
    return QDir::current().absoluteFilePath(QStringLiteral("bench.svg"));
}

// Bytes of each SVG export, the application's and the bare program's, for the size ratios.
std::map<std::string, qint64> &svgBytes()
{
    static std::map<std::string, qint64> bytes;
    return bytes;
}

// The view drawn once; 画像として保存… as SVG into a file, the dialog answered at once.
template <typename Form> void svgExport(benchmark::State &state, const char *name)
{
    auto view = makeView<Form>();
    showPainted(*view);
    typeRanges(*view);
    clickAnswering(child<QPushButton>(*view, "Command1"));
    paintsDone();
    PictureBox *picture = child<PictureBox>(*view, "Picture1");
    auto *exporter = picture->findChild<ViewExport *>();
    exporter->setSaveDialog([](QWidget *, const SaveRequest &) {
        return std::optional<SaveChoice>(SaveChoice{svgPath(), ExportFormat::Svg});
    });
    for (auto _ : state) {
        exporter->saveImage();
        pause(state);
        svgBytes()[name] = QFileInfo(svgPath()).size();
        if (svgBytes()[name] <= 0)
            state.SkipWithError("no SVG file was written");
        QFile::remove(svgPath());
        resume(state);
    }
}

// The same drawing through QSvgGenerator into a file, at the box's size and 96 dpi.
void svgBare(benchmark::State &state, bool scatter, const char *name)
{
    bare::View view = scatter ? bare::form3() : bare::form2();
    showPainted(*view.window);
    typeRanges(*view.window);
    const BareInput input = bareInput(*view.window);
    const QSize size = view.canvas->contentsRect().size();
    for (auto _ : state) {
        QSvgGenerator svg;
        svg.setFileName(svgPath());
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(), size));
        svg.setResolution(96);
        svg.setTitle(scatter ? QStringLiteral("相関図") : QStringLiteral("相関表"));
        QPainter painter(&svg);
        painter.fillRect(QRect(QPoint(), size), Qt::white);
        if (scatter)
            drawScatterPlain(painter, 1.0 / 15, 1, input);
        else
            drawTablePlain(painter, 1.0 / 15, input);
        painter.end();
        pause(state);
        svgBytes()[std::string(name) + "/bare"] = QFileInfo(svgPath()).size();
        QFile::remove(svgPath());
        resume(state);
    }
}

// The size of the application's own display list written through QSvgGenerator: the same
// items, as Qt's generator writes them.
template <typename Form> qint64 svgOfItemsThroughGenerator()
{
    auto view = makeView<Form>();
    showPainted(*view);
    typeRanges(*view);
    clickAnswering(child<QPushButton>(*view, "Command1"));
    const PictureBox &box = *child<PictureBox>(*view, "Picture1");
    const QSize size = box.contentsRect().size();
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&bytes);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(), size));
    svg.setResolution(96);
    QPainter painter(&svg);
    replay(box.shownItems(), painter);
    painter.end();
    return bytes.data().size();
}

struct Case
{
    std::string name;
    std::string what;
    double goal;
    std::function<void(benchmark::State &)> ours;
    std::function<void(benchmark::State &)> bare;
};

std::vector<Case> cases()
{
    using S = benchmark::State;
    return {
        {"start/cold", "whole process: start, first paint of Form1, quit", 1.05,
         [](S &s) { coldStart(s, SOUKAN_APP_PATH); }, [](S &s) { coldStart(s, BARE_START_PATH); }},
        {"start/Form1", "Form1 made, filled from 120 lines, shown, painted", 1.5, startUpForm1,
         startUpBare},
        {"open/Form3", "opening the scatter diagram window", 1.5, openView<Form3>,
         [](S &s) { openBare(s, bare::form3); }},
        {"open/Form2", "opening the correlation table window", 1.5, openView<Form2>,
         [](S &s) { openBare(s, bare::form2); }},
        {"open/Form4", "opening the test result window", 1.5, openView<Form4>,
         [](S &s) { openBare(s, bare::form4); }},
        {"draw/Form3/first", "scatter diagram, 60 pairs, first drawing", 1.5,
         [](S &s) { scatterDrawing(s, 0); }, [](S &s) { scatterBare(s, 0); }},
        {"draw/Form3/second", "scatter diagram, 60 pairs, second drawing", 1.1,
         [](S &s) { scatterDrawing(s, 1); }, [](S &s) { scatterBare(s, 1); }},
        {"draw/Form2", "correlation table displayed", 1.1, tableDisplay, tableBare},
        {"draw/Form4", "test report, 60 pairs", 1.5, testReport, testReportBare},
        {"print/Form3", "scatter diagram printed to a PDF file, and its message", 1.5,
         printView<Form3>, [](S &s) { printBare(s, true); }},
        {"print/Form2", "correlation table printed to a PDF file, and its message", 1.5,
         printView<Form2>, [](S &s) { printBare(s, false); }},
        {"open/details", "詳しい結果… opened after a computation", 1.2, detailsOpen, detailsBare},
        {"export/svg/Form3", "the scatter diagram saved as an SVG file", 1.2,
         [](S &s) { svgExport<Form3>(s, "export/svg/Form3"); },
         [](S &s) { svgBare(s, true, "export/svg/Form3"); }},
        {"export/svg/Form2", "the correlation table saved as an SVG file", 1.2,
         [](S &s) { svgExport<Form2>(s, "export/svg/Form2"); },
         [](S &s) { svgBare(s, false, "export/svg/Form2"); }},
    };
}

// The reporter the command line asked for, also keeping each benchmark's time in milliseconds
// (the median when repeated).
template <typename Base> class RatioReporter : public Base
{
public:
    using Base::Base;
    using Run = benchmark::BenchmarkReporter::Run;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        Base::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median)
                continue;
            const std::string &name = run.run_name.function_name;
            if (!median && m_median.count(name))
                continue;
            if (median)
                m_median[name] = true;
            m_ms[name] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
        }
    }

    const std::map<std::string, double> &milliseconds() const { return m_ms; }

private:
    std::map<std::string, double> m_ms;
    std::map<std::string, bool> m_median;
};

// The display lists of both views through QSvgGenerator, measured before the benchmarks.
std::map<std::string, qint64> &generatorBytes()
{
    static std::map<std::string, qint64> bytes;
    return bytes;
}

void printSvgSizes(std::ostream &out)
{
    bool heading = false;
    for (const char *name : {"export/svg/Form3", "export/svg/Form2"}) {
        const auto ours = svgBytes().find(name);
        const auto bare = svgBytes().find(std::string(name) + "/bare");
        const auto items = generatorBytes().find(name);
        if (ours == svgBytes().end() || bare == svgBytes().end() || items == generatorBytes().end())
            continue;
        if (!heading)
            out << "\nSVG file sizes (bytes; goal: at most 1.2 times the same items through "
                   "QSvgGenerator):\n";
        heading = true;
        const double ratio = static_cast<double>(ours->second) / items->second;
        out << std::left << std::setw(20) << name << std::right << std::setw(10) << ours->second
            << "  bare drawing " << bare->second << ", the same items through QSvgGenerator "
            << items->second << ": " << std::setprecision(2) << ratio << (ratio <= 1.2 ? "" : " !")
            << '\n';
    }
}

void printRatios(std::ostream &out, const std::map<std::string, double> &ms)
{
    out << "\nRatios of this run (real time, against the bare program doing the same work):\n"
        << std::left << std::setw(20) << "benchmark" << std::right << std::setw(10) << "ms"
        << std::setw(10) << "bare ms" << std::setw(8) << "ratio"
        << "  goal"
        << "    what\n";
    out << std::fixed;
    for (const Case &c : cases()) {
        const auto ours = ms.find(c.name);
        const auto bare = ms.find(c.name + "/bare");
        if (ours == ms.end() || bare == ms.end())
            continue;
        const double ratio = ours->second / bare->second;
        out << std::left << std::setw(20) << c.name << std::right << std::setprecision(3)
            << std::setw(10) << ours->second << std::setw(10) << bare->second
            << std::setprecision(2) << std::setw(8) << ratio << "  ≤ "
            << std::setprecision(c.goal * 10 == std::round(c.goal * 10) ? 1 : 2) << c.goal
            << (ratio <= c.goal ? "   " : " ! ") << c.what << '\n';
    }
    const auto other = ms.find("start/cold/other");
    const auto bare = ms.find("start/cold/bare");
    if (other != ms.end() && bare != ms.end())
        out << std::left << std::setw(20) << "start/cold/other" << std::right
            << std::setprecision(3) << std::setw(10) << other->second << std::setw(10)
            << bare->second << std::setprecision(2) << std::setw(8) << other->second / bare->second
            << "          the program in BENCH_OTHER_APP\n";
    printSvgSizes(out);
}

} // namespace

// The offscreen platform says so for every fixed-size window it shows and every window raised
// (the detailed results), and the runtime folder
// does not matter to a run without a desktop.
void quietPlatformWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.contains(QLatin1String("does not support propagateSizeHints")) ||
        text.contains(QLatin1String("does not support raise()")) ||
        text.contains(QLatin1String("XDG_RUNTIME_DIR")))
        return;
    std::cerr << qPrintable(qFormatLogMessage(type, context, text)) << '\n';
}

int main(int argc, char **argv)
{
    // Headless, and at the 96 DPI that the layouts in twips assume; the started processes
    // inherit both.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    qputenv("QT_FONT_DPI", QByteArray("96"));
    bool json = false;
    for (int i = 1; i < argc; ++i)
        json = json || std::strcmp(argv[i], "--benchmark_format=json") == 0;

    qInstallMessageHandler(quietPlatformWarnings);
    QApplication application(argc, argv);
    installFontSubstitutes();

    // The windows read and write the work file in the current directory: a fresh one here,
    // which is also the runtime folder of the started processes.
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path())) {
        std::cerr << "cannot make a working folder\n";
        return 1;
    }
    qputenv("XDG_RUNTIME_DIR", folder.path().toLocal8Bit());
    if (WorkFile::write(sampleLines())) {
        std::cerr << "cannot write the work file\n";
        return 1;
    }

    {
        const Form1 form1([] {});
        sameLooks("Form1", form1, *bare::form1());
        const Form3 form3([] {}, nullptr);
        sameLooks("Form3", form3, *bare::form3().window);
        const Form2 form2([] {}, nullptr);
        sameLooks("Form2", form2, *bare::form2().window);
        const Form4 form4(nullptr);
        sameLooks("Form4", form4, *bare::form4().window);
    }
    settle();
    StepWatcher::instance();
    generatorBytes()["export/svg/Form3"] = svgOfItemsThroughGenerator<Form3>();
    generatorBytes()["export/svg/Form2"] = svgOfItemsThroughGenerator<Form2>();
    settle();

    // A process is long enough to be timed alone: one per repetition, so that interleaving
    // mixes single starts of both programs and the machine's load falls on both alike.
    const auto cold = [](benchmark::internal::Benchmark *b) {
        b->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kColdStarts);
        b->ReportAggregatesOnly(true);
    };
    for (const Case &c : cases()) {
        const bool process = c.name == "start/cold";
        auto *ours = benchmark::RegisterBenchmark(c.name.c_str(), c.ours);
        auto *bare = benchmark::RegisterBenchmark((c.name + "/bare").c_str(), c.bare);
        for (auto *b : {ours, bare}) {
            if (process)
                cold(b);
            else
                b->Unit(benchmark::kMillisecond);
        }
    }
    // Another build of the application (an older tree, say), started in the same run so that
    // a change of the start-up is measured under the same load.
    static const QByteArray other = qgetenv("BENCH_OTHER_APP");
    if (!other.isEmpty())
        cold(benchmark::RegisterBenchmark(
            "start/cold/other", [](benchmark::State &s) { coldStart(s, other.constData()); }));

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (json) {
        RatioReporter<benchmark::JSONReporter> reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        printRatios(std::cerr, reporter.milliseconds());
    } else {
        RatioReporter<benchmark::ConsoleReporter> reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        printRatios(std::cout, reporter.milliseconds());
    }
    collect(false);
    if (qEnvironmentVariableIsSet("BENCH_PERF_CONTROL"))
        std::cerr << "timed parts: " << timedParts() << '\n';
    benchmark::Shutdown();
    return 0;
}
