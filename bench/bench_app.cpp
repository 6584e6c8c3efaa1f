// Timings of what a user waits on (start-up, each window, each drawing, each print), each beside
// a bare Qt baseline doing the least the same work needs; the ratios are printed after the run.
#include "data/work_file.h"
#include "draw/designed_font.h"
#include "draw/picture_box.h"
#include "draw/print_result.h"
#include "draw/printer_page.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/form4.h"
#include "ui/messages.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSize>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstring>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

using namespace soukan;

namespace {

// ---- The data set: 60 heights and weights, typed with one decimal place -------------------

constexpr int kPairs = 60;

struct Sample
{
    std::vector<double> x;
    std::vector<double> y;
    std::vector<std::string> lines; // the work file, x and y alternating
};

const Sample &sample()
{
    static const Sample data = [] {
        Sample s;
        std::mt19937 random(60);
        std::uniform_real_distribution<double> height(145.0, 185.0);
        std::uniform_real_distribution<double> noise(-8.0, 8.0);
        for (int k = 0; k < kPairs; ++k) {
            const double x = height(random);
            const double y = 45.0 + 0.9 * (x - 145.0) + noise(random);
            const QString xText = QString::number(x, 'f', 1);
            const QString yText = QString::number(y, 'f', 1);
            s.x.push_back(xText.toDouble());
            s.y.push_back(yText.toDouble());
            s.lines.push_back(xText.toStdString());
            s.lines.push_back(yText.toStdString());
        }
        return s;
    }();
    return data;
}

// The axis ranges typed into both views.
const QString kXMax = QStringLiteral("190");
const QString kXMin = QStringLiteral("140");
const QString kYMax = QStringLiteral("100");
const QString kYMin = QStringLiteral("30");

// ---- Driving the windows ------------------------------------------------------------------

template <typename T> T *child(const QWidget &window, const char *name)
{
    return window.findChild<T *>(QString::fromLatin1(name));
}

// Runs the action; every modal window it opens is closed as soon as it shows, as a user who
// reads it at once would. Gives how many opened.
int answering(const std::function<void()> &action)
{
    int opened = 0;
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        ++opened;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    });
    closer.start();
    action();
    closer.stop();
    return opened;
}

int clickAnswering(QAbstractButton *button)
{
    return answering([button] { button->click(); });
}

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

// Paints the widget once, as its first paint after show() would.
void paintOnce(QWidget &widget)
{
    benchmark::DoNotOptimize(widget.grab());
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

// ---- Bare baselines: plain widgets and straight QPainter work -----------------------------

// A window of the given size holding plain widgets of the given kinds, at spread-out places.
struct PlainWindow
{
    std::unique_ptr<QWidget> window;
    std::vector<QLineEdit *> edits;
};

PlainWindow plainWindow(bool dialog, QSize size, int labels, int edits, int buttons, int frames,
                        int combos = 0, int lists = 0)
{
    PlainWindow plain;
    plain.window = dialog ? std::make_unique<QDialog>() : std::make_unique<QWidget>();
    QWidget *w = plain.window.get();
    w->setFixedSize(size);
    int slot = 0;
    const auto place = [&](QWidget *widget, int width, int height) {
        const int column = slot / 30;
        const int row = slot % 30;
        widget->setGeometry(4 + column * 60, 4 + row * 18, width, height);
        ++slot;
    };
    for (int i = 0; i < frames; ++i)
        place(new QFrame(w), 56, 16);
    for (int i = 0; i < labels; ++i)
        place(new QLabel(QStringLiteral("DATA%1").arg(i + 1), w), 56, 16);
    for (int i = 0; i < edits; ++i) {
        auto *edit = new QLineEdit(w);
        place(edit, 56, 18);
        plain.edits.push_back(edit);
    }
    for (int i = 0; i < buttons; ++i)
        place(new QPushButton(QStringLiteral("ボタン%1").arg(i + 1), w), 56, 24);
    for (int i = 0; i < combos; ++i)
        place(new QComboBox(w), 56, 20);
    for (int i = 0; i < lists; ++i)
        place(new QListWidget(w), 56, 60);
    return plain;
}

QImage screenImage(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(96 / 0.0254 + 0.5));
    image.setDotsPerMeterY(static_cast<int>(96 / 0.0254 + 0.5));
    image.fill(Qt::white);
    return image;
}

QFont pointFont(float points, bool bold)
{
    QFont font = QApplication::font();
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The scatter diagram's grid, labels and 60 circles, with `scale` device units per twip.
void drawScatterPlain(QPainter &painter, double scale, int gridWidth)
{
    const Sample &s = sample();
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
    painter.setPen(Qt::black);
    const double ascent = QFontMetricsF(painter.font(), painter.device()).ascent();
    for (int i = 0; i < 6; ++i) {
        const QPointF y = at(150, 7850 - 1500 * i);
        painter.drawText(QPointF(y.x(), y.y() + ascent), QString::number(30 + 14 * i));
        const QPointF x = at(800 + 1500 * i, 8000);
        painter.drawText(QPointF(x.x(), x.y() + ascent), QString::number(140 + 10 * i));
    }
    painter.setPen(QPen(QColor(0xFF, 0, 0), 4, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    for (int k = 0; k < kPairs; ++k) {
        const QPointF centre =
            at(960 + 7500 / 50.0 * (s.x[k] - 140), 7920 - 7500 / 70.0 * (s.y[k] - 30));
        painter.drawEllipse(centre, 50 * scale, 50 * scale);
    }
}

// The correlation table's rules, 25 counts and 12 labels, with `scale` device units per twip.
void drawTablePlain(QPainter &painter, double scale)
{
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
    const auto write = [&](double x, double y, const QString &text) {
        const double ascent = QFontMetricsF(painter.font(), painter.device()).ascent();
        const QPointF p = at(x, y);
        painter.drawText(QPointF(p.x(), p.y() + ascent), text);
    };
    painter.setFont(pointFont(15, false));
    painter.setPen(QColor(0, 0, 0xFF));
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 5; ++j)
            write(1000 + 1600 * i, 5400 - 800 * j, QString::number(i * j % 7));
    painter.setPen(QColor(0, 0x80, 0));
    write(1400, 5300, QStringLiteral("χ"));
    write(1000, 5000, QStringLiteral("ｙ"));
    painter.setFont(pointFont(12, true));
    for (int i = 1; i <= 5; ++i) {
        write(700 + 1600 * i, 5300, QStringLiteral("%1～").arg(140 + 10 * (i - 1)));
        write(800, 5300 - 800 * i, QStringLiteral("%1～").arg(30 + 14 * (i - 1)));
    }
}

// The report's 20 lines in its fonts, and the verdict picture copied beside it.
void drawReportPlain(QPainter &painter, QImage &pictureBox, const QImage &verdict)
{
    static const char *const lines[] = {
        "",
        "  相 関 係 数 に 関 す る 検 定 （ｒ検定）",
        "",
        " 帰無仮説  H0   :\u3000 母相関係数は0である",
        " 対立仮説  H1   :\u3000 母相関係数は0ではない",
        "",
        "標本相関係数    ｒ＝  .8765432",
        "",
        " サンプルサイズ  ｎ＝  60",
        " 自由度\u3000\u3000\u3000\u3000  \u3000＝  58",
        " ｒ（0.01）＝\u3000.33",
        " ｒ（0.05）＝\u3000.25",
        "",
        "統計的判断\u3000： 対立仮説  H1 を採択する",
        "（\u3000危険率\u3000１％）",
        "つまり\u3000ｘ と ｙ の間に相関関係がある",
    };
    double y = 0;
    int line = 0;
    for (const char *text : lines) {
        const qreal points = line < 1 ? 9.75 : line < 3 ? 12.0 : line < 13 ? 10.0 : 12.0;
        painter.setFont(designedFont(points, line >= 1));
        painter.setPen(line == 1 ? QColor(0, 0, 0xFF) : Qt::black);
        const QFontMetricsF metrics(painter.font(), painter.device());
        painter.drawText(QPointF(0, y + metrics.ascent()), QString::fromUtf8(text));
        y += metrics.height();
        ++line;
    }
    QPainter picture(&pictureBox);
    picture.drawImage(QPointF(0, 0), verdict);
}

// ---- The benchmarks -----------------------------------------------------------------------

void startUpForm1(benchmark::State &state)
{
    for (auto _ : state) {
        auto form = std::make_unique<Form1>([] {});
        form->show();
        paintOnce(*form);
        state.PauseTiming();
        if (child<QLineEdit>(*form, "Text1(119)")->text().isEmpty())
            state.SkipWithError("the grid was not filled from the work file");
        form.reset();
        settle();
        state.ResumeTiming();
    }
}

void startUpBaseline(benchmark::State &state)
{
    const Sample &s = sample();
    for (auto _ : state) {
        // Form1's controls by kind: 69 labels, 121 boxes, 6 buttons, 3 panels, 1 drive list
        // and 2 lists; the 120 grid boxes filled from lines already in memory.
        PlainWindow plain = plainWindow(false, QSize(792, 573), 69, 121, 6, 3, 1, 2);
        for (int i = 0; i < 120; ++i)
            plain.edits[static_cast<std::size_t>(i)]->setText(
                QString::fromStdString(s.lines[static_cast<std::size_t>(i)]));
        plain.window->show();
        paintOnce(*plain.window);
        state.PauseTiming();
        plain.window.reset();
        settle();
        state.ResumeTiming();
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
        view->show();
        paintOnce(*view);
        state.PauseTiming();
        view.reset();
        settle();
        state.ResumeTiming();
    }
}

void openBaseline(benchmark::State &state, QSize size, int labels, int edits, int buttons,
                  int frames)
{
    for (auto _ : state) {
        PlainWindow plain = plainWindow(true, size, labels, edits, buttons, frames);
        plain.window->show();
        paintOnce(*plain.window);
        state.PauseTiming();
        plain.window.reset();
        settle();
        state.ResumeTiming();
    }
}

// Form3 open with its ranges typed, and drawn `earlier` times before the timed click.
void scatterDrawing(benchmark::State &state, int earlier)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto view = makeView<Form3>();
        view->show();
        paintOnce(*view);
        typeRanges(*view);
        auto *draw = child<QPushButton>(*view, "Command1");
        auto *picture = child<PictureBox>(*view, "Picture1");
        for (int i = 0; i < earlier; ++i)
            clickAnswering(draw);
        state.ResumeTiming();
        const int messages = clickAnswering(draw);
        paintOnce(*picture);
        state.PauseTiming();
        if (messages != 0 || picture->surface().drawnCircles().size() != kPairs)
            state.SkipWithError("the diagram was not drawn with 60 points");
        view.reset();
        settle();
        state.ResumeTiming();
    }
}

void scatterBaseline(benchmark::State &state, int gridWidth)
{
    for (auto _ : state) {
        QImage image = screenImage(QSize(607, 567));
        QPainter painter(&image);
        drawScatterPlain(painter, 1.0 / 15, gridWidth);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void tableDisplay(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto view = makeView<Form2>();
        view->show();
        paintOnce(*view);
        typeRanges(*view);
        auto *show = child<QPushButton>(*view, "Command1");
        auto *picture = child<PictureBox>(*view, "Picture1");
        state.ResumeTiming();
        const int messages = clickAnswering(show);
        paintOnce(*picture);
        state.PauseTiming();
        if (messages != 0 || picture->surface().drawnTexts().size() != 37)
            state.SkipWithError("the table was not displayed with its counts");
        view.reset();
        settle();
        state.ResumeTiming();
    }
}

void tableBaseline(benchmark::State &state)
{
    for (auto _ : state) {
        QImage image = screenImage(QSize(750, 423));
        QPainter painter(&image);
        drawTablePlain(painter, 1.0 / 15);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void testReport(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto view = makeView<Form4>();
        view->show();
        paintOnce(*view);
        auto *start = child<QPushButton>(*view, "Command1");
        auto *report = child<PictureBox>(*view, "Picture1");
        auto *verdict = child<PictureBox>(*view, "Picture2");
        state.ResumeTiming();
        const int messages = clickAnswering(start);
        paintOnce(*report);
        paintOnce(*verdict);
        state.PauseTiming();
        if (messages != 0 || report->surface().drawnTexts().size() < 10)
            state.SkipWithError("the report was not written");
        view.reset();
        settle();
        state.ResumeTiming();
    }
}

void testReportBaseline(benchmark::State &state)
{
    // Decoded once and in the images' own format, so that each drawing is a plain copy.
    const QImage verdict =
        QImage(QStringLiteral(":/pictures/one_percent.bmp")).convertToFormat(QImage::Format_RGB32);
    for (auto _ : state) {
        QImage report = screenImage(QSize(319, 239));
        QImage picture = screenImage(QSize(223, 175));
        QPainter painter(&report);
        drawReportPlain(painter, picture, verdict);
        painter.end();
        benchmark::DoNotOptimize(report.constBits());
        benchmark::DoNotOptimize(picture.constBits());
    }
}

// The view open with its ranges typed (and drawn on screen once); the print button clicked, the
// message naming the PDF file closed as soon as it shows.
template <typename Form> void printView(benchmark::State &state)
{
    PrinterPage::instance().setOutputPdf(pdfPath());
    auto view = makeView<Form>();
    view->show();
    paintOnce(*view);
    typeRanges(*view);
    clickAnswering(child<QPushButton>(*view, "Command1"));
    auto *print = child<QPushButton>(*view, "Command5");
    for (auto _ : state) {
        const int messages = clickAnswering(print);
        state.PauseTiming();
        if (messages != 1 || !QFile::exists(pdfPath()))
            state.SkipWithError("the view was not printed to a PDF file");
        QFile::remove(pdfPath());
        state.ResumeTiming();
    }
    PrinterPage::instance().setOutputPdf({});
}

// The printer page as PrinterPage sets it up: high resolution, A4, a PDF file.
void withPdfPrinter(const std::function<void(QPainter &, double)> &draw)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath());
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    draw(painter, printer.resolution() / 1440.0);
    painter.end();
}

void emptyPdfBaseline(benchmark::State &state)
{
    for (auto _ : state) {
        withPdfPrinter([](QPainter &, double) {});
        state.PauseTiming();
        QFile::remove(pdfPath());
        state.ResumeTiming();
    }
}

// Not the ratio's baseline: the same drawing straight onto the PDF page, to show how much of a
// print is Qt's PDF work with the text's fonts.
void samePdfDrawing(benchmark::State &state, bool scatter)
{
    for (auto _ : state) {
        withPdfPrinter([scatter](QPainter &painter, double scale) {
            if (scatter)
                drawScatterPlain(painter, scale, 4);
            else
                drawTablePlain(painter, scale);
        });
        state.PauseTiming();
        QFile::remove(pdfPath());
        state.ResumeTiming();
    }
}

// Not the ratio's baseline: the message that ends a print to a PDF file, shown over a window and
// closed at once, as in the print benchmarks (a print on a printer shows none).
void pdfMessage(benchmark::State &state)
{
    QDialog owner;
    owner.setWindowTitle(QStringLiteral("相関図を作成する"));
    owner.show();
    PrintResult result;
    result.kind = PrintResult::Kind::SavedAsPdf;
    result.documentName = QStringLiteral("相関図");
    result.filePath = pdfPath();
    const QString text = printResultMessage(result);
    for (auto _ : state) {
        if (answering([&] { showMessage(&owner, text); }) != 1)
            state.SkipWithError("the message did not show");
    }
}

// ---- Pairs of benchmarks and the ratio table ----------------------------------------------

struct Case
{
    std::string name;
    std::string what;
    std::function<void(benchmark::State &)> ours;
    std::string baselineName;
    std::function<void(benchmark::State &)> baseline;
    // Reference benchmarks whose times add up to a second, closer yardstick.
    std::vector<std::string> references = {};
};

std::vector<Case> cases()
{
    using S = benchmark::State;
    return {
        {"startUp/Form1", "start-up: Form1 made, filled from 120 lines, shown, painted",
         startUpForm1, "startUp/baseline", startUpBaseline},
        {"open/Form3", "opening the scatter diagram window", openView<Form3>, "open/Form3/baseline",
         [](S &s) { openBaseline(s, QSize(782, 558), 6, 4, 4, 2); }},
        {"open/Form2", "opening the correlation table window", openView<Form2>,
         "open/Form2/baseline", [](S &s) { openBaseline(s, QSize(765, 552), 6, 4, 4, 2); }},
        {"open/Form4", "opening the test result window", openView<Form4>, "open/Form4/baseline",
         [](S &s) { openBaseline(s, QSize(593, 351), 1, 0, 1, 5); }},
        {"draw/Form3/first", "scatter diagram, 60 pairs, first drawing",
         [](S &s) { scatterDrawing(s, 0); }, "draw/Form3/first/baseline",
         [](S &s) { scatterBaseline(s, 1); }},
        {"draw/Form3/second", "scatter diagram, 60 pairs, second drawing",
         [](S &s) { scatterDrawing(s, 1); }, "draw/Form3/second/baseline",
         [](S &s) { scatterBaseline(s, 4); }},
        {"draw/Form2", "correlation table displayed", tableDisplay, "draw/Form2/baseline",
         tableBaseline},
        {"draw/Form4", "test report, 60 pairs", testReport, "draw/Form4/baseline",
         testReportBaseline},
        {"print/Form3",
         "scatter diagram printed to a PDF file",
         printView<Form3>,
         "print/emptyPage/baseline",
         emptyPdfBaseline,
         {"print/Form3/sameDrawing", "print/message"}},
        {"print/Form2",
         "correlation table printed to a PDF file",
         printView<Form2>,
         "print/emptyPage/baseline",
         emptyPdfBaseline,
         {"print/Form2/sameDrawing", "print/message"}},
    };
}

struct Reference
{
    std::string name;
    std::function<void(benchmark::State &)> run;
};

const std::vector<Reference> kReferences = {
    {"print/Form3/sameDrawing", [](benchmark::State &s) { samePdfDrawing(s, true); }},
    {"print/Form2/sameDrawing", [](benchmark::State &s) { samePdfDrawing(s, false); }},
    {"print/message", pdfMessage},
};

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

void printRatios(std::ostream &out, const std::map<std::string, double> &ms, double coldMs)
{
    out << "\nRatios of this run (real time):\n"
        << std::left << std::setw(22) << "benchmark" << std::right << std::setw(10) << "ms"
        << std::setw(12) << "baseline ms" << std::setw(9) << "ratio"
        << "  what\n";
    out << std::fixed;
    for (const Case &c : cases()) {
        const auto ours = ms.find(c.name);
        const auto base = ms.find(c.baselineName);
        if (ours == ms.end() || base == ms.end())
            continue;
        out << std::left << std::setw(22) << c.name << std::right << std::setprecision(3)
            << std::setw(10) << ours->second << std::setw(12) << base->second
            << std::setprecision(1) << std::setw(9) << ours->second / base->second << "  " << c.what
            << '\n';
    }
    for (const Case &c : cases()) {
        const auto ours = ms.find(c.name);
        double sum = 0.0;
        std::string names;
        for (const std::string &name : c.references) {
            const auto found = ms.find(name);
            if (found == ms.end()) {
                sum = 0.0;
                break;
            }
            sum += found->second;
            names += (names.empty() ? "" : " + ") + name;
        }
        if (ours == ms.end() || sum <= 0.0)
            continue;
        out << std::left << std::setw(22) << c.name << std::right << std::setprecision(3)
            << std::setw(10) << ours->second << std::setw(12) << sum << std::setprecision(1)
            << std::setw(9) << ours->second / sum << "  against " << names << '\n';
    }
    out << std::setprecision(1)
        << "cold start-up (the process's first Form1, with Qt's font set-up): " << coldMs
        << " ms\n";
}

} // namespace

// The offscreen platform says so for every fixed-size window it shows, and the runtime folder
// does not matter to a run without a desktop.
void quietPlatformWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.contains(QLatin1String("does not support propagateSizeHints")) ||
        text.contains(QLatin1String("XDG_RUNTIME_DIR")))
        return;
    std::cerr << qPrintable(qFormatLogMessage(type, context, text)) << '\n';
}

int main(int argc, char **argv)
{
    // Headless, and at the 96 DPI that the layouts in twips assume.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    qputenv("QT_FONT_DPI", QByteArray("96"));
    bool json = false;
    for (int i = 1; i < argc; ++i)
        json = json || std::strcmp(argv[i], "--benchmark_format=json") == 0;

    qInstallMessageHandler(quietPlatformWarnings);
    QApplication application(argc, argv);
    installFontSubstitutes();

    // The windows read and write the work file in the current directory: a fresh one here.
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path())) {
        std::cerr << "cannot make a working folder\n";
        return 1;
    }
    if (WorkFile::write(sample().lines)) {
        std::cerr << "cannot write the work file\n";
        return 1;
    }

    // What the user waits on once per process, before anything else has loaded a font.
    QElapsedTimer coldTimer;
    coldTimer.start();
    {
        Form1 form([] {});
        form.show();
        paintOnce(form);
    }
    const double coldMs = static_cast<double>(coldTimer.nsecsElapsed()) / 1e6;
    settle();

    std::set<std::string> registered;
    for (const Case &c : cases()) {
        benchmark::RegisterBenchmark(c.name.c_str(), c.ours)->Unit(benchmark::kMillisecond);
        if (registered.insert(c.baselineName).second)
            benchmark::RegisterBenchmark(c.baselineName.c_str(), c.baseline)
                ->Unit(benchmark::kMillisecond);
    }
    for (const Reference &r : kReferences)
        benchmark::RegisterBenchmark(r.name.c_str(), r.run)->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (json) {
        RatioReporter<benchmark::JSONReporter> reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        printRatios(std::cerr, reporter.milliseconds(), coldMs);
    } else {
        RatioReporter<benchmark::ConsoleReporter> reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        printRatios(std::cout, reporter.milliseconds(), coldMs);
    }
    benchmark::Shutdown();
    return 0;
}
