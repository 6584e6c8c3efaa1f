// Copying and saving every view as a user does it: the picture box's context menu, Ctrl+C, the
// clipboard and the files read back, compared with what the window shows.
#include "draw/picture_box.h"
#include "draw/printer_page.h"
#include "printer_of.h"
#include "support/context_menu.h"
#include "support/drawing.h"
#include "support/pixels.h"
#include "support/widget_test_support.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/form4.h"
#include "ui/view_export.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace soukan;
using namespace soukan::test;

namespace {

// Three pairs inside the ranges below, whose test accepts no correlation.
const QStringList kPairs = {"1", "2", "2", "4", "3", "5"};

enum class View
{
    Scatter, // Form3 Picture1
    Table,   // Form2 Picture1
    Report,  // Form4 Picture1
    Verdict, // Form4 Picture2
};

// One window in a fresh current directory, drawn `draws` times by its command.
struct Session
{
    TemporaryCurrentDir dir;
    std::unique_ptr<QWidget> window;
    PictureBox *box = nullptr;
    QString pdfPath = dir.filePath(QStringLiteral("printed.pdf"));

    bool open(View view, int draws = 1)
    {
        writeWorkFile(kPairs);
        const auto ranges = [this](const QString &xmax) {
            if (auto *box = control<QPlainTextEdit>(*window, QStringLiteral("xxmax")))
                box->setPlainText(xmax);
            else
                control<QLineEdit>(*window, QStringLiteral("xxmax"))->setText(xmax);
            control<QLineEdit>(*window, QStringLiteral("xxmin"))->setText(QStringLiteral("0"));
            control<QLineEdit>(*window, QStringLiteral("yymax"))->setText(QStringLiteral("10"));
            control<QLineEdit>(*window, QStringLiteral("yymin"))->setText(QStringLiteral("0"));
        };
        switch (view) {
        case View::Scatter:
            window = std::make_unique<Form3>([] {});
            printerOf(*window).setOutputPdf(pdfPath);
            ranges(QStringLiteral("5"));
            break;
        case View::Table:
            window = std::make_unique<Form2>([] {});
            printerOf(*window).setOutputPdf(pdfPath);
            ranges(QStringLiteral("5"));
            break;
        case View::Report:
        case View::Verdict:
            window = std::make_unique<Form4>();
            break;
        }
        box = control<PictureBox>(*window, view == View::Verdict ? QStringLiteral("Picture2")
                                                                 : QStringLiteral("Picture1"));
        if (!showActive(*window))
            return false;
        for (int i = 0; i < draws; ++i)
            draw();
        return true;
    }
    QList<ModalWindow> draw() const
    {
        return answerModals([this] {
            QTest::mouseClick(control<QPushButton>(*window, QStringLiteral("Command1")),
                              Qt::LeftButton);
        });
    }
    ViewExport *exporter() const { return box->findChild<ViewExport *>(); }

    // The box as the window shows it, inside its frame.
    QImage shown() const
    {
        return box->grab(box->contentsRect()).toImage().convertToFormat(QImage::Format_RGB32);
    }
};

// Opens the box's context menu by the right button, as a user does, and chooses the entry;
// returns the entries the menu showed.
QStringList chooseFromMenu(PictureBox &box, const QString &entry)
{
    QStringList shown;
    for (const MenuEntry &offered : pickFromContextMenu(&box, QPoint(40, 40), entry))
        shown << offered.text;
    return shown;
}

// A dialog that answers every save with the path and the format, and keeps what it was asked.
struct Answer
{
    QString path;
    ExportFormat format = ExportFormat::Png;
    QList<SaveRequest> asked;

    SaveDialog dialog()
    {
        return [this](QWidget *, const SaveRequest &request) -> std::optional<SaveChoice> {
            asked.append(request);
            if (path.isEmpty())
                return std::nullopt;
            return SaveChoice{path, format};
        };
    }
};

// The dialog's own save button, as a user clicks it.
void pressSave(QFileDialog &dialog)
{
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    for (QAbstractButton *button : buttons->buttons()) {
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
            QTest::mouseClick(button, Qt::LeftButton);
    }
}

QImage clipboardImage()
{
    return qvariant_cast<QImage>(QApplication::clipboard()->mimeData()->imageData())
        .convertToFormat(QImage::Format_RGB32);
}

// Whether `c` is `ink` or, at an antialiased edge, a mix of `ink` and the background.
bool inkOrEdge(const QColor &c, const QColor &ink, const QColor &background)
{
    const double channels[3][3] = {
        {double(c.red()), double(ink.red()), double(background.red())},
        {double(c.green()), double(ink.green()), double(background.green())},
        {double(c.blue()), double(ink.blue()), double(background.blue())}};
    double along = 0.0, length = 0.0;
    for (const auto &ch : channels) {
        along += (ch[0] - ch[2]) * (ch[1] - ch[2]);
        length += (ch[1] - ch[2]) * (ch[1] - ch[2]);
    }
    const double share = length > 0.0 ? std::clamp(along / length, 0.0, 1.0) : 0.0;
    for (const auto &ch : channels) {
        if (std::abs(ch[2] + share * (ch[1] - ch[2]) - ch[0]) > 0x40)
            return false;
    }
    return true;
}

// How far a copy (`scale` times larger) departs from the window: of the window's pixels that
// are not the background, the share whose colour the copy lacks in the same spot (with one
// pixel's play for the rounding of edges), and of the copy's the share that the window cannot
// explain there, as its colour or an antialiased edge of it.
struct Departure
{
    double missing = 1.0;
    double extra = 1.0;
};

Departure departure(const QImage &window, const QImage &copy, int scale, const QColor &background)
{
    const auto found = [](const QImage &image, QRect area,
                          const std::function<bool(QColor)> &wanted) {
        area = area.intersected(image.rect());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (wanted(image.pixelColor(x, y)))
                    return true;
        return false;
    };
    const auto ink = [&background](QColor c) { return !near(c, background, 0x20); };
    int inked = 0, missing = 0, copyInked = 0, extra = 0;
    for (int y = 0; y < window.height(); ++y)
        for (int x = 0; x < window.width(); ++x) {
            const QColor c = window.pixelColor(x, y);
            if (!ink(c))
                continue;
            ++inked;
            if (!found(copy, QRect(x * scale - 1, y * scale - 1, scale + 2, scale + 2),
                       [&](QColor d) { return inkOrEdge(d, c, background); }))
                ++missing;
        }
    for (int y = 0; y < copy.height(); ++y)
        for (int x = 0; x < copy.width(); ++x) {
            const QColor c = copy.pixelColor(x, y);
            if (!ink(c))
                continue;
            ++copyInked;
            if (!found(window, QRect(x / scale - 1, y / scale - 1, 3, 3),
                       [&](QColor w) { return ink(w) && inkOrEdge(c, w, background); }))
                ++extra;
        }
    return {inked ? double(missing) / inked : 1.0, copyInked ? double(extra) / copyInked : 1.0};
}

// Of the copy's 2 × 2 blocks that hold ink, the share that are not one colour: none in a window
// blown up to twice its size, many where texts were drawn afresh at the larger size.
double detailedBlocks(const QImage &copy, const QColor &background)
{
    int inked = 0, detailed = 0;
    for (int y = 0; y + 1 < copy.height(); y += 2)
        for (int x = 0; x + 1 < copy.width(); x += 2) {
            const QRgb a = copy.pixel(x, y);
            const QRgb b = copy.pixel(x + 1, y);
            const QRgb c = copy.pixel(x, y + 1);
            const QRgb d = copy.pixel(x + 1, y + 1);
            if (a == background.rgb() && b == a && c == a && d == a)
                continue;
            ++inked;
            if (b != a || c != a || d != a)
                ++detailed;
        }
    return inked ? double(detailed) / inked : 0.0;
}

} // namespace

class TestViewExport : public QObject
{
    Q_OBJECT
private slots:
    void copyIsTheWindowAtTwiceItsPixels_data();
    void copyIsTheWindowAtTwiceItsPixels();
    void ctrlCCopiesTheFocusedViewAndATextBoxItsText();
    void exportsDrawNothing();
    void savedImagesReadBackAsTheWindow_data();
    void savedImagesReadBackAsTheWindow();
    void theDialogProposesTheViewAndTheTimeAndAsksBeforeReplacing();
    void theDialogsFilterDecidesTheFormat();
    void pdfIsThePrintedPageInTheChosenFile();
    void svgTextsKeepTheirWidthInOtherRenderers_data();
    void svgTextsKeepTheirWidthInOtherRenderers();
    void printedBoldTextCanBeSearched();
};

void TestViewExport::copyIsTheWindowAtTwiceItsPixels_data()
{
    QTest::addColumn<View>("view");
    QTest::addColumn<int>("draws");
    QTest::addColumn<bool>("regression"); // 回帰直線を表示 switched on first
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<double>("tolerance");
    // The least share of detailed blocks; none: the copy is the window's pixels doubled.
    QTest::addColumn<double>("detail");
    const QStringList all = {QStringLiteral("画像をコピー(&C)"),
                             QStringLiteral("画像として保存(&S)…"),
                             QStringLiteral("PDF として保存(&P)…")};
    const QStringList images = all.mid(0, 2);
    const QStringList scatter = QStringList{QStringLiteral("回帰直線を表示(&L)")} + all;
    const QStringList report = QStringList{QStringLiteral("詳しい結果(&D)…"),
                                           QStringLiteral("結果をテキストでコピー(&T)")} +
                               images;
    QTest::newRow("scatter, first look") << View::Scatter << 1 << false << scatter << 0.005 << 0.5;
    QTest::newRow("scatter, second look")
        << View::Scatter << 2 << false << scatter << 0.005 << 0.01;
    QTest::newRow("scatter, regression line")
        << View::Scatter << 2 << true << scatter << 0.005 << 0.01;
    QTest::newRow("table, second look") << View::Table << 2 << false << all << 0.005 << 0.2;
    QTest::newRow("report") << View::Report << 1 << false << report << 0.005 << 0.5;
    QTest::newRow("verdict picture") << View::Verdict << 1 << false << images << 0.0 << 0.0;
}

void TestViewExport::copyIsTheWindowAtTwiceItsPixels()
{
    QFETCH(View, view);
    QFETCH(int, draws);
    QFETCH(bool, regression);
    QFETCH(QStringList, entries);
    QFETCH(double, tolerance);
    QFETCH(double, detail);
    Session session;
    QVERIFY(session.open(view, draws));
    if (regression) {
        const QImage without = session.shown();
        chooseFromMenu(*session.box, QStringLiteral("回帰直線を表示(&L)"));
        QVERIFY(session.shown() != without);
    }
    QApplication::clipboard()->clear();

    QCOMPARE(chooseFromMenu(*session.box, QStringLiteral("画像をコピー(&C)")), entries);
    const QImage copy = clipboardImage();
    const QImage window = session.shown();
    QCOMPARE(copy.size(), window.size() * 2);
    const QColor background = session.box->backgroundColour();
    QVERIFY(countPixels(copy, copy.rect(), [&](QColor c) { return c != background; }) > 0);
    const Departure d = departure(window, copy, 2, background);
    QVERIFY2(d.missing <= tolerance && d.extra <= tolerance,
             qPrintable(QStringLiteral("missing %1, extra %2").arg(d.missing).arg(d.extra)));
    if (detail > 0.0)
        QVERIFY(detailedBlocks(copy, background) >= detail);
    else
        QCOMPARE(copy, window.scaled(window.size() * 2));
    // Programs that take vectors get the same drawing as SVG.
    QSvgRenderer svg(QApplication::clipboard()->mimeData()->data(QStringLiteral("image/svg+xml")));
    QVERIFY(svg.isValid());
    QCOMPARE(svg.viewBoxF(), QRectF(QPointF(), window.size()));
}

void TestViewExport::ctrlCCopiesTheFocusedViewAndATextBoxItsText()
{
    Session scatter;
    QVERIFY(scatter.open(View::Scatter, 2));
    chooseFromMenu(*scatter.box, QStringLiteral("画像をコピー(&C)"));
    const QImage copied = clipboardImage();
    const auto ctrlC = [] {
        QApplication::clipboard()->clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    };
    control<QPushButton>(*scatter.window, QStringLiteral("Command1"))->setFocus();
    ctrlC();
    QCOMPARE(clipboardImage(), copied);
    auto *xxmin = control<QLineEdit>(*scatter.window, QStringLiteral("xxmin"));
    xxmin->setFocus();
    xxmin->selectAll();
    ctrlC();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("0"));
    QVERIFY(!QApplication::clipboard()->mimeData()->hasImage());

    // The test window copies the box that has the focus, else the report.
    Session test;
    QVERIFY(test.open(View::Report));
    auto *picture2 = control<PictureBox>(*test.window, QStringLiteral("Picture2"));
    picture2->setFocus();
    ctrlC();
    QCOMPARE(clipboardImage().size(), picture2->contentsRect().size() * 2);
    control<QPushButton>(*test.window, QStringLiteral("Command1"))->setFocus();
    ctrlC();
    QCOMPARE(clipboardImage().size(), test.box->contentsRect().size() * 2);
}

void TestViewExport::exportsDrawNothing()
{
    // After a first drawing the surface holds the points' width and red: a drawing made to
    // export would show the second look in the window or in the file.
    Session session;
    QVERIFY(session.open(View::Scatter, 1));
    const QImage before = session.shown();
    const DisplayList list = session.box->displayList();
    const Surface &surface = session.box->surface();
    const auto settings = [&surface] {
        return QStringLiteral("%1 %2 %3 %4 %5 %6,%7")
            .arg(surface.lineWidth())
            .arg(int(surface.lineStyle()))
            .arg(qtColour(surface.inkColour()).name())
            .arg(double(surface.fontSize()))
            .arg(surface.fontBold())
            .arg(surface.position().x)
            .arg(surface.position().y);
    };
    const QString settingsBefore = settings();

    Answer answer;
    session.exporter()->setSaveDialog(answer.dialog());
    chooseFromMenu(*session.box, QStringLiteral("画像をコピー(&C)"));
    const QImage copy = clipboardImage();
    for (ExportFormat format : {ExportFormat::Png, ExportFormat::Png2x, ExportFormat::Svg}) {
        answer.path = session.dir.filePath(QStringLiteral("view%1").arg(int(format)));
        answer.format = format;
        chooseFromMenu(*session.box, QStringLiteral("画像として保存(&S)…"));
    }

    QCOMPARE(answer.asked.size(), 3);
    QCOMPARE(session.shown(), before);
    QVERIFY(session.box->displayList() == list);
    QCOMPARE(settings(), settingsBefore);
    // The exports show the first look: dotted grey minor lines, one pixel wide.
    const QImage png(session.dir.filePath(QStringLiteral("view%1").arg(int(ExportFormat::Png))));
    QCOMPARE(png.convertToFormat(QImage::Format_RGB32), before);
    QCOMPARE(QImage(session.dir.filePath(QStringLiteral("view%1").arg(int(ExportFormat::Png2x))))
                 .convertToFormat(QImage::Format_RGB32),
             copy);
}

void TestViewExport::savedImagesReadBackAsTheWindow_data()
{
    QTest::addColumn<View>("view");
    QTest::addColumn<ExportFormat>("format");
    QTest::addColumn<QString>("stem");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("scatter png") << View::Scatter << ExportFormat::Png << "相関図" << 0.0;
    QTest::newRow("scatter png 2x") << View::Scatter << ExportFormat::Png2x << "相関図" << 0.005;
    QTest::newRow("scatter svg") << View::Scatter << ExportFormat::Svg << "相関図" << 0.005;
    QTest::newRow("table svg") << View::Table << ExportFormat::Svg << "相関表" << 0.005;
    // Qt's own SVG renderer draws the synthesised bold of the report's texts thin.
    QTest::newRow("report svg") << View::Report << ExportFormat::Svg << "検定結果" << 0.04;
    QTest::newRow("verdict png 2x")
        << View::Verdict << ExportFormat::Png2x << "検定結果の絵" << 0.0;
}

void TestViewExport::savedImagesReadBackAsTheWindow()
{
    QFETCH(View, view);
    QFETCH(ExportFormat, format);
    QFETCH(QString, stem);
    QFETCH(double, tolerance);
    Session session;
    QVERIFY(session.open(view, 2));
    Answer answer;
    answer.path = session.dir.filePath(QStringLiteral("saved.file"));
    answer.format = format;
    session.exporter()->setSaveDialog(answer.dialog());

    const QList<ModalWindow> shown =
        answerModals([&] { chooseFromMenu(*session.box, QStringLiteral("画像として保存(&S)…")); });
    QCOMPARE(shown.size(), 0);
    QCOMPARE(answer.asked.size(), 1);
    const SaveRequest &asked = answer.asked.front();
    QVERIFY2(QRegularExpression(QStringLiteral("^%1/%2_\\d{8}-\\d{6}$")
                                    .arg(QRegularExpression::escape(session.dir.path()), stem))
                 .match(asked.proposedPath)
                 .hasMatch(),
             qPrintable(asked.proposedPath));
    QVERIFY(
        (asked.formats == std::vector{ExportFormat::Png, ExportFormat::Png2x, ExportFormat::Svg}));

    const QImage window = session.shown();
    const QColor background = session.box->backgroundColour();
    QImage saved;
    if (format == ExportFormat::Svg) {
        QSvgRenderer svg(answer.path);
        QVERIFY(svg.isValid());
        QCOMPARE(svg.viewBoxF(), QRectF(QPointF(), window.size()));
        // Lines and texts stay vectors: the file holds texts, not one picture of them.
        const QByteArray bytes = readFileBytes(answer.path);
        QVERIFY(bytes.contains("<text"));
        saved = QImage(window.size(), QImage::Format_RGB32);
        saved.fill(Qt::black);
        QPainter painter(&saved);
        svg.render(&painter);
    } else {
        saved = QImage(answer.path).convertToFormat(QImage::Format_RGB32);
    }
    const int scale = format == ExportFormat::Png2x ? 2 : 1;
    QCOMPARE(saved.size(), window.size() * scale);
    // On paper a larger file keeps the window's size: 96 dpi, or 192.
    if (format != ExportFormat::Svg)
        QVERIFY(std::abs(saved.dotsPerMeterX() - 3780 * scale) <= 1);
    if (tolerance == 0.0) {
        QCOMPARE(saved, window.scaled(window.size() * scale));
    } else {
        const Departure d = departure(window, saved, scale, background);
        QVERIFY2(d.missing <= tolerance && d.extra <= tolerance,
                 qPrintable(QStringLiteral("missing %1, extra %2").arg(d.missing).arg(d.extra)));
    }
}

void TestViewExport::theDialogProposesTheViewAndTheTimeAndAsksBeforeReplacing()
{
    Session session;
    QVERIFY(session.open(View::Scatter, 1));
    const QString old = session.dir.filePath(QStringLiteral("old.png"));
    writeFileBytes(old, "old");
    QList<ModalWindow> asked;
    const QList<ModalWindow> shown = answerModals(
        [&] { chooseFromMenu(*session.box, QStringLiteral("画像として保存(&S)…")); },
        [&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
            QCOMPARE(dialog->directory().absolutePath(), QDir(session.dir.path()).absolutePath());
            QCOMPARE(dialog->nameFilters().size(), 3);
            QVERIFY(QRegularExpression(QStringLiteral("/相関図_\\d{8}-\\d{6}\\.png$"))
                        .match(dialog->selectedFiles().value(0))
                        .hasMatch());
            dialog->selectFile(QStringLiteral("old.png"));
            // The replacement question is refused, as by its No button.
            asked = answerModals([dialog] { pressSave(*dialog); });
        });
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].title, QStringLiteral("「相関図」を画像として保存"));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].className, QStringLiteral("QMessageBox"));
    QVERIFY(asked[0].text.contains(QStringLiteral("old.png")));
    QCOMPARE(readFileBytes(old), QByteArray("old"));
}

void TestViewExport::theDialogsFilterDecidesTheFormat()
{
    Session session;
    QVERIFY(session.open(View::Table, 1));
    // Accepted from a timer of its own: the helper of the other tests cancels what it sees.
    QTimer::singleShot(300, [] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto *type = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        QVERIFY(type);
        // A user picks the third type, SVG, from the list, and types a name without extension.
        type->setFocus();
        QTest::keyClick(type, Qt::Key_Down);
        QTest::keyClick(type, Qt::Key_Down);
        dialog->selectFile(QStringLiteral("figure"));
        pressSave(*dialog);
    });
    chooseFromMenu(*session.box, QStringLiteral("画像として保存(&S)…"));
    QSvgRenderer svg(session.dir.filePath(QStringLiteral("figure.svg")));
    QVERIFY(svg.isValid());
    QCOMPARE(svg.viewBoxF(), QRectF(session.box->contentsRect()).translated(-1, -1));
}

void TestViewExport::pdfIsThePrintedPageInTheChosenFile()
{
    Session session;
    QVERIFY(session.open(View::Scatter, 1));
    Answer answer;
    answer.path = session.dir.filePath(QStringLiteral("chosen.pdf"));
    answer.format = ExportFormat::Pdf;
    session.exporter()->setSaveDialog(answer.dialog());

    const QList<ModalWindow> shown =
        answerModals([&] { chooseFromMenu(*session.box, QStringLiteral("PDF として保存(&P)…")); });
    QCOMPARE(answer.asked.size(), 1);
    QVERIFY(QRegularExpression(QStringLiteral("/相関図_\\d{8}-\\d{6}$"))
                .match(answer.asked[0].proposedPath)
                .hasMatch());
    QVERIFY((answer.asked[0].formats == std::vector{ExportFormat::Pdf}));
    QCOMPARE(shown.size(), 1);
    // Saved as asked: news, not a warning.
    QCOMPARE(shown[0].icon, int(QMessageBox::Information));
    QVERIFY2(shown[0].text.contains(QStringLiteral("PDFファイルに保存しました")) &&
                 shown[0].text.contains(answer.path),
             qPrintable(shown[0].text));
    QCOMPARE(pdfPageCount(answer.path), 1);
    QVERIFY(!QFile::exists(session.pdfPath));
    // Drawn on the printer page as 印刷 draws it: its three points, and the settings its axes
    // leave for the next print.
    const Printer &page = printerOf(*session.window);
    QCOMPARE(itemsOf<DrawnCircle>(page.lastPage()).size(), std::size_t(3));
    QCOMPARE(page.settings()->lineWidth, 3);
    QCOMPARE(page.settings()->inkColour, QColor(0x00, 0x00, 0x80));
    // 印刷 afterwards goes where it went before.
    answerModals([&] {
        QTest::mouseClick(control<QPushButton>(*session.window, QStringLiteral("Command5")),
                          Qt::LeftButton);
    });
    QCOMPARE(pdfPageCount(session.pdfPath), 1);
}

namespace {

// Per pixel row, the first and the last column that is not the background.
QList<QPair<int, int>> inkExtents(const QImage &image, const QColor &background)
{
    QList<QPair<int, int>> extents;
    for (int y = 0; y < image.height(); ++y) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                    std::abs(c.blue() - background.blue()) >
                120) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        extents.append({first, last});
    }
    return extents;
}

} // namespace

void TestViewExport::svgTextsKeepTheirWidthInOtherRenderers_data()
{
    QTest::addColumn<View>("view");
    QTest::newRow("report") << View::Report;
    QTest::newRow("table") << View::Table;
    QTest::newRow("scatter") << View::Scatter;
}

// librsvg (GNOME, LibreOffice's import, many converters) lays the file out as the box showed it:
// each text line starts and ends where the PNG export has it.
void TestViewExport::svgTextsKeepTheirWidthInOtherRenderers()
{
    QFETCH(View, view);
    const QString rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    if (rsvg.isEmpty())
        QSKIP("rsvg-convert is not installed (librsvg2-bin; make test installs it)");
    Session session;
    QVERIFY(session.open(view, 1));
    const QString svgPath = session.dir.filePath(QStringLiteral("view.svg"));
    const QString pngPath = session.dir.filePath(QStringLiteral("view.png"));
    writeFileBytes(svgPath, encodeShownImage(*session.box, ExportFormat::Svg, QStringLiteral("v")));
    const QImage png = session.shown();
    QProcess convert;
    convert.start(rsvg, {QStringLiteral("--background-color=white"), QStringLiteral("-w"),
                         QString::number(png.width()), QStringLiteral("-h"),
                         QString::number(png.height()), QStringLiteral("-o"), pngPath, svgPath});
    QVERIFY(convert.waitForFinished(30000));
    QCOMPARE(convert.exitCode(), 0);
    const QImage rendered = QImage(pngPath).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(rendered.size(), png.size());

    const QColor background = session.box->backgroundColour();
    const QList<QPair<int, int>> drawn = inkExtents(png, background);
    const QList<QPair<int, int>> other = inkExtents(rendered, background);
    // Over the middle rows of each written line, where every renderer has the glyphs' ink
    // (their top and bottom edges are smoothed differently).
    const auto extentOver = [](const QList<QPair<int, int>> &rows, int from, int to) {
        QPair<int, int> extent{-1, -1};
        for (int r = std::max(0, from); r <= std::min(int(rows.size()) - 1, to); ++r) {
            if (rows[r].first < 0)
                continue;
            extent.first = extent.first < 0 ? rows[r].first : std::min(extent.first, rows[r].first);
            extent.second = std::max(extent.second, rows[r].second);
        }
        return extent;
    };
    int worst = 0;
    int worstRow = -1;
    for (const DrawnText &text : itemsOf<DrawnText>(session.box->displayList())) {
        const double top = text.position.y / 15.0;
        const double height = text.font.points * 96.0 / 72.0;
        const int from = int(top + 0.35 * height);
        const int to = int(top + 0.75 * height);
        const QPair<int, int> a = extentOver(drawn, from, to);
        const QPair<int, int> b = extentOver(other, from, to);
        // librsvg ignores textLength and synthesises bold by widening each glyph a little (2 %
        // of a bold line's width); a face wider or narrower than the drawn one is far more.
        const int off = std::max(std::abs(a.first - b.first), std::abs(a.second - b.second)) -
                        int(std::ceil(0.03 * (a.second - a.first)));
        if (off > worst) {
            worst = off;
            worstRow = from;
        }
    }
    QVERIFY2(worst <= 3, qPrintable(QStringLiteral("the line at row %1 is %2 px more off than 3 %")
                                        .arg(worstRow)
                                        .arg(worst)));
}

// The printed page keeps its bold labels as text under their outlines: a PDF viewer finds them
// and copies their numbers.
void TestViewExport::printedBoldTextCanBeSearched()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed (poppler-utils; make test installs it)");
    Session session;
    QVERIFY(session.open(View::Table, 2));
    answerModals([&] {
        QTest::mouseClick(control<QPushButton>(*session.window, QStringLiteral("Command5")),
                          Qt::LeftButton);
    });
    QProcess extract;
    extract.start(pdftotext, {session.pdfPath, QStringLiteral("-")});
    QVERIFY(extract.waitForFinished(30000));
    // The face maps its wave dash to U+301C; a search for either finds it.
    const QString text =
        QString::fromUtf8(extract.readAllStandardOutput()).replace(QChar(0x301C), QChar(0xFF5E));
    // The class labels (bold from the first display on) and a count of the second display.
    for (const char *label : {"4～5", "8～10", "0～", "χ", "ｙ"})
        QVERIFY2(text.contains(QString::fromUtf8(label)), qPrintable(label + (" in\n" + text)));
}

QTEST_MAIN(TestViewExport)
#include "test_view_export.moc"
