// Every condition the application cannot control, one row each: the fault, the command, the
// message the user sees and a check that nothing was lost.
#include "data/grid.h"
#include "draw/picture_box.h"
#include "draw/printer_page.h"
#include "support/drawing.h"
#include "support/widget_test_support.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/form4.h"
#include "ui/view_export.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>

#include <sys/mount.h>
#include <sys/stat.h>

using namespace soukan;
using namespace soukan::test;

namespace {

const QString kWork = QStringLiteral("sagyoFile.txt");
// Three pairs that give a report and three points inside the ranges below.
const QStringList kPairs = {"1", "2", "2", "4", "3", "5"};
const QStringList kRanges = {"5", "0", "10", "0"}; // xmax, xmin, ymax, ymin
// The data set already in the data file when a command runs.
const QStringList kEarlier = {"7", "8"};

enum class Command
{
    Start,        // Form1 is created and loads the work file
    Load,         // Form1 Command5 on data.txt
    Drop,         // data.txt dropped onto Form1 from the file manager
    Save,         // Form1 Command6 on data.txt
    Scatter,      // Form1 Command1: the work file, then the scatter diagram
    Table,        // Form1 Command3: the work file, then the correlation table
    Display,      // Form2 Command1
    TablePrint,   // Form2 Command5
    Draw,         // Form3 Command1
    ScatterPrint, // Form3 Command5
    Test,         // Form4 Command1, after a first report
    ImageSave,    // Form3 画像として保存… as PNG at 2×, after a drawing, into savePath
    PdfSave,      // Form2 PDF として保存… into savePath
};

QStringList numbered(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QString::number(i));
    return lines;
}

// 120 boxes of 200 digits each: about 24 KB, more than a small disk holds.
QStringList longGrid()
{
    return QStringList(static_cast<int>(kGridBoxes), QString(200, QLatin1Char('7')));
}

// What a path holds, comparable before and after a command.
QString fileState(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return QStringLiteral("link to ") + info.symLinkTarget();
    if (!info.exists())
        return QStringLiteral("missing");
    if (info.isDir())
        return QStringLiteral("folder");
    // A pipe or device is never opened: reading a pipe would wait for a writer.
    if (!info.isFile())
        return QStringLiteral("special");
    // A huge file is told by its size and time: its bytes would not fit in memory as text.
    if (info.size() > (qint64(1) << 24))
        return QStringLiteral("size %1 modified %2")
            .arg(info.size())
            .arg(info.lastModified().toMSecsSinceEpoch());
    return QStringLiteral("bytes ") + QString::fromLatin1(readFileBytes(path).toPercentEncoding());
}

// The grid's data set: the boxes up to the first empty one.
QStringList dataSet(const QStringList &grid)
{
    const auto end = std::find(grid.cbegin(), grid.cend(), QString());
    return QStringList(grid.cbegin(), end);
}

QString bytesState(const QStringList &lines)
{
    return QStringLiteral("bytes ") + QString::fromLatin1(crlfLines(lines).toPercentEncoding());
}

// Folders on tmpfs file systems of their own, whose limits bind root too; unmounted when the
// scene ends.
class Mounts
{
public:
    Mounts() = default;
    Mounts(const Mounts &) = delete;
    Mounts &operator=(const Mounts &) = delete;
    ~Mounts()
    {
        for (auto it = m_paths.crbegin(); it != m_paths.crend(); ++it)
            ::umount2(it->constData(), MNT_DETACH);
    }

    // False where this process may not mount.
    bool mount(const QString &path, int kib)
    {
        QDir().mkpath(path);
        const QByteArray target = QFile::encodeName(path);
        const QByteArray options = "size=" + QByteArray::number(kib) + "k";
        if (::mount("tmpfs", target.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    options.constData()) != 0)
            return false;
        m_paths.append(target);
        return true;
    }
    bool makeReadOnly(const QString &path)
    {
        return ::mount(nullptr, QFile::encodeName(path).constData(), nullptr,
                       MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
    }

private:
    QList<QByteArray> m_paths;
};

QList<ModalWindow> press(QWidget &window, const char *button)
{
    return answerModals([&] {
        QTest::mouseClick(control<QPushButton>(window, QLatin1String(button)), Qt::LeftButton);
    });
}

// A file dragged from the file manager and dropped onto the window.
void dropOnto(QWidget &window, const QString &path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&window, &drop);
}

// One run of one command over a fresh current directory.
struct Scene
{
    Command command = Command::Start;
    TemporaryCurrentDir dir;
    Mounts mounts; // before the folder goes
    QString dataPath = dir.filePath(QStringLiteral("data.txt"));
    // The file that the save dialog of ImageSave and PdfSave answers with.
    QString savePath = dir.filePath(QStringLiteral("view.png"));
    std::unique_ptr<Form1> entry;
    std::unique_ptr<Form2> table;
    std::unique_ptr<Form3> scatter;
    std::unique_ptr<QWidget> opener;
    std::unique_ptr<Form4> test;
    // The printer the views are given, as the application gives them its own.
    Printer printer;

    QLineEdit *box(int i) const
    {
        return control<QLineEdit>(*entry, QStringLiteral("Text1(%1)").arg(i));
    }
    QStringList grid() const
    {
        QStringList texts;
        for (int i = 0; entry && i < static_cast<int>(kGridBoxes); ++i)
            texts.append(box(i)->text());
        return texts;
    }
    void setGrid(const QStringList &texts) const
    {
        for (int i = 0; i < static_cast<int>(kGridBoxes); ++i)
            box(i)->setText(i < texts.size() ? texts[i] : QString());
    }
    void typeFileName(const QString &name) const
    {
        control<QLineEdit>(*entry, QStringLiteral("txtTargetFile"))->setText(name);
    }
    // The ranges of whichever view is open.
    void typeRanges(const QStringList &r) const
    {
        QWidget &view = table ? static_cast<QWidget &>(*table) : *scatter;
        if (auto *xxmax = control<QPlainTextEdit>(view, QStringLiteral("xxmax")))
            xxmax->setPlainText(r[0]);
        else
            control<QLineEdit>(view, QStringLiteral("xxmax"))->setText(r[0]);
        control<QLineEdit>(view, QStringLiteral("xxmin"))->setText(r[1]);
        control<QLineEdit>(view, QStringLiteral("yymax"))->setText(r[2]);
        control<QLineEdit>(view, QStringLiteral("yymin"))->setText(r[3]);
    }
    const Surface &picture(const QWidget &window, const char *name = "Picture1") const
    {
        return control<PictureBox>(window, QLatin1String(name))->surface();
    }
    // A folder on a tmpfs of its own in the scene; empty where this process may not mount.
    QString smallDisk(const QString &name, int kib)
    {
        const QString path = dir.filePath(name);
        return mounts.mount(path, kib) ? path : QString();
    }

    // Good data everywhere and the window of the command open, ready for the fault.
    bool open(Command which)
    {
        command = which;
        writeWorkFile(kPairs);
        writeFileBytes(dataPath, crlfLines(kEarlier));
        printer.setOutputPdf(dir.filePath(QStringLiteral("page.pdf")));
        switch (command) {
        case Command::Start:
            return true;
        case Command::Load:
        case Command::Drop:
        case Command::Save:
        case Command::Scatter:
        case Command::Table:
            entry = std::make_unique<Form1>([] {});
            typeFileName(QStringLiteral("data.txt"));
            return showActive(*entry);
        case Command::Display:
        case Command::TablePrint:
            table = std::make_unique<Form2>([] {});
            table->setPrinter(printer);
            typeRanges(kRanges);
            return showActive(*table);
        case Command::Draw:
        case Command::ScatterPrint:
            scatter = std::make_unique<Form3>([] {});
            scatter->setPrinter(printer);
            typeRanges(kRanges);
            return showActive(*scatter);
        case Command::ImageSave:
            scatter = std::make_unique<Form3>([] {});
            scatter->setPrinter(printer);
            typeRanges(kRanges);
            return showActive(*scatter) && press(*scatter, "Command1").isEmpty();
        case Command::PdfSave:
            table = std::make_unique<Form2>([] {});
            table->setPrinter(printer);
            typeRanges(kRanges);
            savePath = dir.filePath(QStringLiteral("view.pdf"));
            return showActive(*table);
        case Command::Test:
            opener = std::make_unique<QWidget>();
            test = std::make_unique<Form4>(opener.get());
            return showActive(*opener) && showActive(*test) && press(*test, "Command1").isEmpty() &&
                   !itemsOf<DrawnText>(picture(*test).displayList()).empty();
        }
        return false;
    }

    QList<ModalWindow> run()
    {
        switch (command) {
        case Command::Start:
            return answerModals([this] { entry = std::make_unique<Form1>([] {}); });
        case Command::Load:
            return press(*entry, "Command5");
        case Command::Drop:
            return answerModals([this] { dropOnto(*entry, dataPath); });
        case Command::Save:
            return press(*entry, "Command6");
        case Command::Scatter:
            return press(*entry, "Command1");
        case Command::Table:
            return press(*entry, "Command3");
        case Command::Display:
            return press(*table, "Command1");
        case Command::TablePrint:
            return press(*table, "Command5");
        case Command::Draw:
            return press(*scatter, "Command1");
        case Command::ScatterPrint:
            return press(*scatter, "Command5");
        case Command::Test:
            return press(*test, "Command1");
        case Command::ImageSave:
            return save(*scatter, ExportFormat::Png2x);
        case Command::PdfSave:
            return save(*table, ExportFormat::Pdf);
        }
        return {};
    }

    QList<ModalWindow> save(const QWidget &view, ExportFormat format) const
    {
        auto *exporter =
            control<PictureBox>(view, QStringLiteral("Picture1"))->findChild<ViewExport *>();
        exporter->setSaveDialog([this, format](QWidget *, const SaveRequest &) {
            return std::optional<SaveChoice>({savePath, format});
        });
        return answerModals([exporter, format] {
            if (format == ExportFormat::Pdf)
                exporter->saveAsPdf();
            else
                exporter->saveImage();
        });
    }
};

// What the user could lose, as it stood just before the command.
struct Before
{
    QString workFile;
    QString dataFile;
    QStringList grid;
    std::vector<DrawnItem> report;
    std::optional<PictureId> verdict;
    QString saved;
};

Before snapshot(const Scene &scene)
{
    Before before{fileState(kWork),         fileState(scene.dataPath), scene.grid(), {}, {},
                  fileState(scene.savePath)};
    if (scene.test) {
        before.report = drawnItems(scene.picture(*scene.test).displayList());
        before.verdict = control<PictureBox>(*scene.test, QStringLiteral("Picture2"))->picture();
    }
    return before;
}

// Sets up the fault; gives why it cannot be made here, or nothing.
using Fault = std::function<QString(Scene &)>;
// A path in the scene, known only once the scene is open.
using PathOf = std::function<QString(Scene &)>;
// What the row proves beyond the message and the files; empty: the command's usual check.
// A check of the grid replaces the usual one; any other runs it too.
using Check = std::function<void(const Scene &, const Before &)>;

// --- faults ---

Fault workFileLines(const QStringList &lines)
{
    return [lines](Scene &) {
        writeWorkFile(lines);
        return QString();
    };
}

Fault workFileMissing()
{
    return [](Scene &) {
        QFile::remove(kWork);
        return QString();
    };
}

Fault workFileIsFolder()
{
    return [](Scene &) {
        QFile::remove(kWork);
        QDir().mkdir(kWork);
        return QString();
    };
}

// A link in the file's place: a file that refuses root too (see unreadableFile), or a device.
Fault linkInPlaceOf(const PathOf &name, const PathOf &target)
{
    return [name, target](Scene &scene) {
        const QString to = target(scene);
        if (to.isEmpty())
            return QStringLiteral("this process can read every file");
        QFile::remove(name(scene));
        QFile::link(to, name(scene));
        return QString();
    };
}

QString workName(Scene &)
{
    return kWork;
}
QString dataName(Scene &scene)
{
    return scene.dataPath;
}
QString unreadable(Scene &scene)
{
    return unreadableFile(scene.dir.path());
}
QString fullDevice(Scene &)
{
    return QStringLiteral("/dev/full");
}

// The current directory taken away from under the application.
Fault workFolderRemoved()
{
    return [](Scene &scene) {
        QDir(scene.dir.path()).mkdir(QStringLiteral("gone"));
        QDir::setCurrent(scene.dir.filePath(QStringLiteral("gone")));
        QDir(scene.dir.path()).rmdir(QStringLiteral("gone"));
        return QString();
    };
}

Fault workFolderReadOnly()
{
    return [](Scene &scene) {
        const QString folder = scene.smallDisk(QStringLiteral("ro"), 64);
        if (folder.isEmpty())
            return QStringLiteral("this process may not mount a file system");
        QDir::setCurrent(folder);
        writeWorkFile(kPairs);
        return scene.mounts.makeReadOnly(folder) ? QString() : QStringLiteral("no remount");
    };
}

// The disk fills while the grid is written: the old work file takes one of the four pages.
Fault workDiskFillsMidway()
{
    return [](Scene &scene) {
        const QString folder = scene.smallDisk(QStringLiteral("small"), 16);
        if (folder.isEmpty())
            return QStringLiteral("this process may not mount a file system");
        QDir::setCurrent(folder);
        writeWorkFile(kPairs);
        scene.setGrid(longGrid());
        return QString();
    };
}

Fault dataFileLines(const QStringList &lines)
{
    return [lines](Scene &scene) {
        writeFileBytes(scene.dataPath, crlfLines(lines));
        return QString();
    };
}

Fault fileBytes(const PathOf &path, const QByteArray &bytes, qint64 sparseSize = 0)
{
    return [path, bytes, sparseSize](Scene &scene) {
        const QString name = path(scene);
        QFile::remove(name);
        writeFileBytes(name, bytes);
        if (sparseSize > 0)
            QFile::resize(name, sparseSize);
        return QString();
    };
}

Fault pipeAt(const PathOf &path)
{
    return [path](Scene &scene) {
        const QString name = path(scene);
        QFile::remove(name);
        return ::mkfifo(QFile::encodeName(name).constData(), 0600) == 0
                   ? QString()
                   : QStringLiteral("no named pipe here");
    };
}

Fault dataFileMissing()
{
    return [](Scene &scene) {
        QFile::remove(scene.dataPath);
        return QString();
    };
}

Fault dataFileIsFolder()
{
    return [](Scene &scene) {
        QFile::remove(scene.dataPath);
        QDir().mkdir(scene.dataPath);
        return QString();
    };
}

Fault fileNameTyped(const QString &name)
{
    return [name](Scene &scene) {
        scene.typeFileName(name);
        return QString();
    };
}

// A file of columns beside data.txt, its name typed.
Fault csvTyped(const QString &name, const QByteArray &bytes)
{
    return [name, bytes](Scene &scene) {
        writeFileBytes(scene.dir.filePath(name), bytes);
        scene.typeFileName(name);
        return QString();
    };
}

Fault gridHolding(const QStringList &texts)
{
    return [texts](Scene &scene) {
        scene.setGrid(texts);
        return QString();
    };
}

Fault dataFolderReadOnly()
{
    return [](Scene &scene) {
        const QString folder = scene.smallDisk(QStringLiteral("ro"), 64);
        if (folder.isEmpty())
            return QStringLiteral("this process may not mount a file system");
        scene.dataPath = folder + QStringLiteral("/data.txt");
        writeFileBytes(scene.dataPath, crlfLines(kEarlier));
        scene.typeFileName(QStringLiteral("ro/data.txt"));
        return scene.mounts.makeReadOnly(folder) ? QString() : QStringLiteral("no remount");
    };
}

// A new name on a disk that the grid does not fit on.
Fault newNameOnFullDisk()
{
    return [](Scene &scene) {
        const QString folder = scene.smallDisk(QStringLiteral("small"), 16);
        if (folder.isEmpty())
            return QStringLiteral("this process may not mount a file system");
        writeFileBytes(folder + QStringLiteral("/filler"), QByteArray(12 * 1024, '0'));
        scene.typeFileName(QStringLiteral("small/new.txt"));
        scene.setGrid(longGrid());
        return QString();
    };
}

// The disk fills while the grid is appended: the earlier data set takes one of the four pages.
Fault dataDiskFillsMidway()
{
    return [](Scene &scene) {
        const QString folder = scene.smallDisk(QStringLiteral("small"), 16);
        if (folder.isEmpty())
            return QStringLiteral("this process may not mount a file system");
        scene.dataPath = folder + QStringLiteral("/data.txt");
        writeFileBytes(scene.dataPath, crlfLines(kEarlier));
        scene.typeFileName(QStringLiteral("small/data.txt"));
        scene.setGrid(longGrid());
        return QString();
    };
}

Fault ranges(const QStringList &typed, const QStringList &pairs = kPairs)
{
    return [typed, pairs](Scene &scene) {
        scene.typeRanges(typed);
        writeWorkFile(pairs);
        return QString();
    };
}

Fault pdfAt(const PathOf &path)
{
    return [path](Scene &scene) {
        writeFileBytes(scene.dir.filePath(QStringLiteral("plain.txt")), "1\r\n");
        QDir(scene.dir.path()).mkdir(QStringLiteral("folder.pdf"));
        const QString pdf = path(scene);
        if (pdf.isEmpty())
            return QStringLiteral("this process may not mount a file system");
        scene.printer.setOutputPdf(pdf);
        return QString();
    };
}

// The page goes to the default printer, or where there is none to a PDF file in the current
// directory.
Fault noPrinter(const Fault &also = {})
{
    return [also](Scene &scene) {
        if (!QPrinterInfo::defaultPrinter().isNull())
            return QStringLiteral("a default printer is set up: the row would print");
        scene.printer.setOutputPdf(QString());
        return also ? also(scene) : QString();
    };
}

// The names a PDF printed now would take, this second and the next: `plant` puts something
// there first.
Fault atPdfNames(const QString &window, const std::function<bool(const QString &)> &plant)
{
    return noPrinter([window, plant](Scene &) {
        const QDateTime now = QDateTime::currentDateTime();
        for (const QDateTime &time : {now, now.addSecs(1)}) {
            const QString name = QStringLiteral("%1_%2.pdf")
                                     .arg(window, time.toString(QStringLiteral("yyyyMMdd-HHmmss")));
            if (!plant(QDir::current().absoluteFilePath(name)))
                return QStringLiteral("cannot plant %1").arg(name);
        }
        return QString();
    });
}

// A link to a file that does not exist, in a folder of its own beside the current one.
bool danglingLink(const QString &path)
{
    const QString elsewhere = QFileInfo(path).dir().absoluteFilePath(QStringLiteral("elsewhere"));
    QDir().mkpath(elsewhere);
    return QFile::link(elsewhere + QLatin1Char('/') + QFileInfo(path).fileName(), path);
}

bool namedPipe(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

Fault pipeAsPdf()
{
    return pdfAt([](Scene &scene) {
        const QString path = scene.dir.filePath(QStringLiteral("pipe.pdf"));
        return namedPipe(path) ? path : QString();
    });
}

// The save dialog answers with this path; a file "old" of a few bytes stands there when `old`.
Fault savedAt(const PathOf &path, bool old = false)
{
    return [path, old](Scene &scene) {
        writeFileBytes(scene.dir.filePath(QStringLiteral("plain.txt")), "1\r\n");
        QDir(scene.dir.path()).mkdir(QStringLiteral("folder.png"));
        const QString target = path(scene);
        if (target.isEmpty())
            return QStringLiteral("this process may not mount a file system");
        scene.savePath = target;
        if (old)
            writeFileBytes(target, "old");
        return QString();
    };
}

// A folder on a disk of its own that refuses writing, with a file already at the name.
Fault savedInReadOnlyFolder(const QString &name)
{
    return [name](Scene &scene) {
        const QString folder = scene.smallDisk(QStringLiteral("ro"), 64);
        if (folder.isEmpty())
            return QStringLiteral("this process may not mount a file system");
        scene.savePath = folder + QLatin1Char('/') + name;
        writeFileBytes(scene.savePath, "old");
        return scene.mounts.makeReadOnly(folder) ? QString() : QStringLiteral("no remount");
    };
}

// The current folder on a disk with room for the work file and little more.
Fault noPrinterOnAFullDisk()
{
    return noPrinter([](Scene &scene) {
        const QString folder = scene.smallDisk(QStringLiteral("small"), 8);
        if (folder.isEmpty())
            return QStringLiteral("this process may not mount a file system");
        QDir::setCurrent(folder);
        writeWorkFile(kPairs);
        return QString();
    });
}

// --- checks ---

void gridHolds(const Scene &scene, QStringList texts)
{
    while (texts.size() < static_cast<int>(kGridBoxes))
        texts.append(QString());
    QCOMPARE(scene.grid(), texts);
}

// What every command keeps: the grid, the earlier drawing, or no result drawn from bad data.
void usualCheck(const Scene &scene, const Before &before)
{
    switch (scene.command) {
    case Command::Start:
        gridHolds(scene, {});
        break;
    case Command::Load:
    case Command::Drop:
    case Command::Save:
    case Command::Scatter:
    case Command::Table:
        gridHolds(scene, before.grid);
        break;
    case Command::Display:
        // The rules are drawn; not one count, mark or class label.
        QVERIFY(itemsOf<DrawnText>(scene.picture(*scene.table).displayList()).empty());
        break;
    case Command::Draw:
        QVERIFY(itemsOf<DrawnCircle>(scene.picture(*scene.scatter).displayList()).empty());
        break;
    case Command::Test:
        QVERIFY(drawnItems(scene.picture(*scene.test).displayList()) == before.report);
        QVERIFY(control<PictureBox>(*scene.test, QStringLiteral("Picture2"))->picture() ==
                before.verdict);
        break;
    case Command::TablePrint:
    case Command::ScatterPrint:
        break;
    case Command::ImageSave:
    case Command::PdfSave:
        // What stood at the name stays, and 印刷 goes where it went before.
        QCOMPARE(fileState(scene.savePath), before.saved);
        QCOMPARE(scene.printer.outputPdf(), scene.dir.filePath(QStringLiteral("page.pdf")));
        QVERIFY(!QFile::exists(scene.dir.filePath(QStringLiteral("page.pdf"))));
        break;
    }
}

Check gridIs(const QStringList &texts)
{
    return [texts](const Scene &scene, const Before &) { gridHolds(scene, texts); };
}

// The folder of the work file holds the work file and nothing else: no temporary file is left.
Check nothingLeftBeside()
{
    return [](const Scene &scene, const Before &before) {
        usualCheck(scene, before);
        QCOMPARE(fileState(kWork), before.workFile);
        QCOMPARE(QDir::current().entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{kWork});
    };
}

Check dataFolderHoldsOnlyIt()
{
    return [](const Scene &scene, const Before &before) {
        usualCheck(scene, before);
        QCOMPARE(QFileInfo(scene.dataPath).dir().entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("data.txt")});
    };
}

Check isMissing(const QString &name)
{
    return [name](const Scene &scene, const Before &before) {
        usualCheck(scene, before);
        QVERIFY(!QFileInfo::exists(scene.dir.filePath(name)));
    };
}

Check noPdf()
{
    return [](const Scene &scene, const Before &before) {
        usualCheck(scene, before);
        QVERIFY(!QFile::exists(scene.dir.filePath(QStringLiteral("page.pdf"))));
    };
}

// A whole PDF document beside the work file, named after the window.
Check pdfInCurrentFolder(const QString &window)
{
    return [window](const Scene &scene, const Before &before) {
        usualCheck(scene, before);
        const QStringList pdfs = QDir::current().entryList({window + QStringLiteral("_*.pdf")});
        QCOMPARE(pdfs.size(), 1);
        const QByteArray bytes = readFileBytes(pdfs[0]);
        QVERIFY(bytes.startsWith("%PDF"));
        QVERIFY(bytes.trimmed().endsWith("%%EOF"));
    };
}

bool isPipe(const QString &path)
{
    struct stat info
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// The two planted names are still what was planted (`planted`), never opened, and the page went
// to the next free name.
Check plantsLeftAlone(const QString &window, const std::function<bool(const QString &)> &planted)
{
    return [window, planted](const Scene &scene, const Before &before) {
        usualCheck(scene, before);
        QCOMPARE(QDir(scene.dir.filePath(QStringLiteral("elsewhere")))
                     .entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList());
        const QStringList names = QDir::current().entryList({window + QStringLiteral("_*.pdf")},
                                                            QDir::AllEntries | QDir::System);
        QCOMPARE(names.size(), 3);
        QStringList written;
        for (const QString &name : names) {
            if (!planted(name))
                written.append(name);
        }
        QCOMPARE(written.size(), 1);
        QVERIFY2(written[0].endsWith(QStringLiteral("_2.pdf")), qPrintable(written[0]));
        QVERIFY(readFileBytes(written[0]).startsWith("%PDF"));
    };
}

Check stillAPipe()
{
    return [](const Scene &scene, const Before &before) {
        usualCheck(scene, before);
        QVERIFY(isPipe(scene.dir.filePath(QStringLiteral("pipe.pdf"))));
    };
}

// A failed write took back what it had created: the folder holds what it held before.
Check folderHolds(const QString &folder, const QStringList &names)
{
    return [folder, names](const Scene &scene, const Before &before) {
        usualCheck(scene, before);
        const QString path = folder.isEmpty() ? QDir::currentPath() : scene.dir.filePath(folder);
        QCOMPARE(QDir(path).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden |
                                      QDir::System),
                 names);
    };
}

bool holdsAll(const QString &text, const QStringList &words)
{
    for (const QString &word : words) {
        if (!text.contains(word))
            return false;
    }
    return true;
}

} // namespace

Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Check)

class TestFaults : public QObject
{
    Q_OBJECT
private slots:
    void faultShowsItsMessageAndLosesNothing_data();
    void faultShowsItsMessageAndLosesNothing();
};

void TestFaults::faultShowsItsMessageAndLosesNothing_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QStringList>("words"); // all in one message box; none: no message at all
    QTest::addColumn<Check>("check");

    const auto row = [](const char *name, Command command, const Fault &fault,
                        const QStringList &words, const Check &check = {}) {
        QTest::newRow(name) << command << fault << words << check;
    };
    const QString work = QStringLiteral("「sagyoFile.txt」");
    // {dir}: the scene's folder, known only when the row runs.
    const auto data = [](const QString &name) { return QStringLiteral("「{dir}/%1」").arg(name); };
    const QString notFound = QStringLiteral("ファイルが見つかりません");
    const QString folder = QStringLiteral("ファイルではなくフォルダーです");
    const QString denied = QStringLiteral("アクセスが許可されていません");
    const QString underFile = QStringLiteral("パスの途中にフォルダーではないものがあります");
    const QString full = QStringLiteral("ディスクの空き容量がありません");
    const QString notPlain = QStringLiteral("普通のファイルではありません");
    const QString notWritten =
        QStringLiteral("作業ファイル「sagyoFile.txt」に書き込めませんでした");
    const QString notSaved = QStringLiteral("に保存できませんでした");
    const QString kept = QStringLiteral("ファイルにあったデータはそのままです");
    const QString skipped = QStringLiteral("121 行目からは読み込んでいません");

    // The work file at start-up.
    row("start: work file missing", Command::Start, workFileMissing(), {});
    row("start: work file is a folder", Command::Start, workFileIsFolder(), {work, folder});
    row("start: work file unreadable", Command::Start, linkInPlaceOf(workName, unreadable),
        {work, denied});
    row("start: work file is a device", Command::Start, linkInPlaceOf(workName, fullDevice),
        {work, notPlain});
    row("start: work file of 121 lines", Command::Start, workFileLines(numbered(121)),
        {work, skipped}, gridIs(numbered(120)));
    // Values that hold a comma are values: the application's own work file loads as written.
    row("start: work file of values with commas", Command::Start,
        workFileLines({"1,5", "2", "1,234", "4"}), {}, gridIs({"1,5", "2", "1,234", "4"}));

    row("start: work file is a pipe", Command::Start, pipeAt(workName), {work, notPlain});
    row("start: 1 GiB of empty lines", Command::Start,
        fileBytes(workName, QByteArray(1 << 20, '\n'), qint64(1) << 30), {work, skipped},
        gridIs({}));
    row("start: work file links to /proc/self/pagemap", Command::Start,
        linkInPlaceOf(workName, [](Scene &) { return QStringLiteral("/proc/self/pagemap"); }),
        {work, QStringLiteral("1 行目が長すぎます")});

    // The work file when a view opens: written whole or not at all, and no view without it.
    row("scatter: work file is a folder", Command::Scatter, workFileIsFolder(),
        {notWritten, folder});
    row("table: work file is a folder", Command::Table, workFileIsFolder(), {notWritten, folder});
    row("scatter: current folder removed", Command::Scatter, workFolderRemoved(),
        {notWritten, QStringLiteral("保存先のフォルダーが見つかりません")});
    row("table: current folder read-only", Command::Table, workFolderReadOnly(),
        {notWritten, denied});
    row("scatter: disk fills while writing", Command::Scatter, workDiskFillsMidway(),
        {notWritten, full}, nothingLeftBeside());
    // The rename replaces the link with a plain file that holds the grid; the device is untouched.
    row("table: work file links to /dev/full", Command::Table, linkInPlaceOf(workName, fullDevice),
        {});
    row("scatter: work file is a pipe", Command::Scatter, pipeAt(workName), {});
    // A character that the file cannot hold is named, also where it cannot be seen.
    row("scatter: a no-break space in a box", Command::Scatter, gridHolding({"1", "2\u00A0"}),
        {QStringLiteral("DATA1 のｙ"), QStringLiteral("U+00A0"), QStringLiteral("sagyoFile.txt")});

    // Data files: load.
    row("load: missing", Command::Load, dataFileMissing(), {data("data.txt"), notFound});
    row("load: a folder", Command::Load, dataFileIsFolder(), {data("data.txt"), folder});
    row("load: unreadable", Command::Load, linkInPlaceOf(dataName, unreadable),
        {data("data.txt"), denied});
    row("load: path under a file", Command::Load, fileNameTyped("data.txt/inner.txt"),
        {data("data.txt/inner.txt"), underFile});
    row("load: /dev/full", Command::Load, linkInPlaceOf(dataName, fullDevice),
        {data("data.txt"), notPlain});
    row("load: 130 lines", Command::Load, dataFileLines(numbered(130)), {data("data.txt"), skipped},
        gridIs(numbered(120)));

    const QString notText =
        QStringLiteral("Shift_JIS（CP932）や UTF-8 のテキストファイルではありません");
    row("load: neither CP932 nor UTF-8", Command::Load,
        fileBytes(dataName, QByteArray("1\r\n\x81\r\n\xff")), {data("data.txt"), notText});
    row("load: UTF-16 without its BOM", Command::Load,
        fileBytes(dataName, QByteArray("1\0\r\0\n\0", 6)), {data("data.txt"), notText});
    // Only a .csv or .tsv name (or UTF-16) makes a file of columns; a .txt is one value a line.
    row("load: values with commas in a .txt", Command::Load, fileBytes(dataName, "1,2\r\n3\r\n"),
        {}, gridIs({"1,2", "3"}));
    row("load: a CSV row that breaks its layout", Command::Load,
        csvTyped("data.csv", "x,y\r\n1,2\r\n3\r\n"),
        {data("data.csv"), QStringLiteral("3 行目の形式がその前の行と違います")});
    row("load: a CSV of three columns, the choice cancelled", Command::Load,
        csvTyped("data.csv", "n,a,b\r\n1,2,3\r\n2,4,6\r\n"), {});
    row("load: a line of 1 MB", Command::Load,
        fileBytes(dataName, "1\r\n" + QByteArray(1 << 20, '5')),
        {data("data.txt"), QStringLiteral("2 行目が長すぎます（1 行は 4096 バイトまでです）")});
    row("load: a CSV of 200 rows", Command::Load,
        csvTyped("data.csv", QByteArray("x,y\r\n") + QByteArray("1,2\r\n").repeated(200)),
        {data("data.csv"), QStringLiteral("62 行目からは読み込んでいません")}, gridIs([] {
            QStringList pairs;
            for (int i = 0; i < 60; ++i)
                pairs << QStringLiteral("1") << QStringLiteral("2");
            return pairs;
        }()));

    // Data files dropped onto the window: the same messages as a load.
    row("drop: missing", Command::Drop, dataFileMissing(), {data("data.txt"), notFound});
    row("drop: a folder", Command::Drop, dataFileIsFolder(), {data("data.txt"), folder});
    row("drop: unreadable", Command::Drop, linkInPlaceOf(dataName, unreadable),
        {data("data.txt"), denied});
    row("drop: /dev/full", Command::Drop, linkInPlaceOf(dataName, fullDevice),
        {data("data.txt"), notPlain});
    row("drop: 130 lines", Command::Drop, dataFileLines(numbered(130)), {data("data.txt"), skipped},
        gridIs(numbered(120)));
    row("drop: neither CP932 nor UTF-8", Command::Drop,
        fileBytes(dataName, QByteArray("1\r\n\x81\r\n\xff")), {data("data.txt"), notText});

    // Data files: save; the earlier data set stays as it was.
    row("save: folder missing", Command::Save, fileNameTyped("nosuch/data.txt"),
        {data("nosuch/data.txt"), notSaved, QStringLiteral("保存先のフォルダーが見つかりません")});
    row("save: a folder", Command::Save, dataFileIsFolder(), {data("data.txt"), notSaved, folder});
    row("save: read-only", Command::Save, dataFolderReadOnly(),
        {data("ro/data.txt"), notSaved, denied, kept});
    row("save: path under a file", Command::Save, fileNameTyped("data.txt/inner.txt"),
        {data("data.txt/inner.txt"), notSaved, underFile});
    row("save: /dev/full", Command::Save, linkInPlaceOf(dataName, fullDevice),
        {data("data.txt"), notSaved, notPlain, kept});
    row("save: onto a file that is not text", Command::Save, fileBytes(dataName, "\x81\r\n\xff"),
        {data("data.txt"), notSaved, notText, kept});
    row("save: a pipe", Command::Save, pipeAt(dataName), {data("data.txt"), notSaved, notPlain});
    row("save: a link to a missing file", Command::Save,
        linkInPlaceOf(dataName,
                      [](Scene &s) { return s.dir.filePath(QStringLiteral("gone.txt")); }),
        {data("data.txt"), notSaved, QStringLiteral("行き先のないリンクです")},
        isMissing(QStringLiteral("gone.txt")));
    row("save: a new name on a full disk", Command::Save, newNameOnFullDisk(),
        {data("small/new.txt"), notSaved, full}, isMissing(QStringLiteral("small/new.txt")));
    row("save: disk fills while appending", Command::Save, dataDiskFillsMidway(),
        {data("small/data.txt"), notSaved, full, kept}, dataFolderHoldsOnlyIt());

    // Every refusal of readPairs, as each window that reads the work file shows it.
    struct Refusal
    {
        const char *name;
        Fault fault;
        QStringList words;
    };
    const Refusal refusals[] = {
        {"work file missing", workFileMissing(), {work, notFound}},
        {"work file is a folder", workFileIsFolder(), {work, folder}},
        {"work file unreadable", linkInPlaceOf(workName, unreadable), {work, denied}},
        {"work file is a device", linkInPlaceOf(workName, fullDevice), {work, notPlain}},
        {"letters",
         workFileLines({"1", "2", "3", "abc"}),
         {QStringLiteral("DATA2 のｙの値「abc」は数値として読めません")}},
        {"blanks only",
         workFileLines({"  ", "2"}),
         {QStringLiteral("DATA1 のχの値「  」は数値として読めません")}},
        {"empty line",
         workFileLines({"1", "2", "", "4"}),
         {QStringLiteral("DATA2 のχの値が空です")}},
        {"beyond the single range",
         workFileLines({"1", "1E39"}),
         {QStringLiteral("DATA1 のｙの値「1E39」は大きすぎて扱えません")}},
        {"last y missing",
         workFileLines({"1", "2", "3"}),
         {QStringLiteral("DATA2 のｙの値がありません")}},
        {"61 pairs",
         workFileLines(numbered(122)),
         {QStringLiteral("データが 60 組を超えています。DATA61 からは扱えません")}},
    };
    const struct
    {
        const char *name;
        Command command;
        QString tail;
    } readers[] = {
        {"display", Command::Display, QStringLiteral("相関表の度数は表示していません")},
        {"draw", Command::Draw, QStringLiteral("点は描")},
        {"test", Command::Test, QStringLiteral("もう一度検定してください")},
    };
    for (const auto &reader : readers) {
        for (const Refusal &refusal : refusals)
            QTest::addRow("%s: %s", reader.name, refusal.name)
                << reader.command << refusal.fault << (refusal.words + QStringList{reader.tail})
                << Check();
    }

    // Data that give no r.
    row("test: no pair", Command::Test, workFileLines({}),
        {QStringLiteral("データが2組以上必要です")});
    row("test: one pair", Command::Test, workFileLines({"1", "2"}),
        {QStringLiteral("データが2組以上必要です")});
    row("test: x constant", Command::Test, workFileLines({"2", "1", "2", "3", "2", "5"}),
        {QStringLiteral("χの値がすべて同じため、相関係数を計算できません")});
    row("test: y constant", Command::Test, workFileLines({"1", "4", "2", "4", "3", "4"}),
        {QStringLiteral("ｙの値がすべて同じため、相関係数を計算できません")});

    // Ranges the views cannot scale by.
    row("draw: xmax equals xmin", Command::Draw, ranges({"5", "5", "10", "0"}),
        {QStringLiteral("χの最大目盛と最小目盛が同じ")});
    row("draw: ymax equals ymin", Command::Draw, ranges({"5", "0", "3", "3"}),
        {QStringLiteral("ｙの最大目盛と最小目盛が同じ")});
    row("draw: ymax beyond the single range", Command::Draw, ranges({"5", "0", "1E39", "0"}),
        {QStringLiteral("ｙの最大目盛"), QStringLiteral("大きすぎて扱え")});
    row("display: ymax beyond the single range", Command::Display, ranges({"5", "0", "1E39", "0"}),
        {QStringLiteral("ｙの最大値"), QStringLiteral("「1E39」は大きすぎて扱えません"),
         QStringLiteral("度数は表示していません")});
    row("table print: ymin beyond the single range", Command::TablePrint,
        ranges({"5", "0", "10", "-4E38"}),
        {QStringLiteral("ｙの最小値"), QStringLiteral("「-4E38」は大きすぎて扱えません"),
         QStringLiteral("相関表は印刷していません")},
        noPdf());

    // Printing: a page that cannot be written is reported as failed, never as saved.
    const QString scatterFailed = QStringLiteral("「相関図」を印刷できませんでした");
    const QString tableFailed = QStringLiteral("「相関表」を印刷できませんでした");
    row("scatter print: PDF under a file", Command::ScatterPrint,
        pdfAt([](Scene &s) { return s.dir.filePath(QStringLiteral("plain.txt/page.pdf")); }),
        {scatterFailed, QStringLiteral("plain.txt/page.pdf")});
    row("table print: PDF is a folder", Command::TablePrint,
        pdfAt([](Scene &s) { return s.dir.filePath(QStringLiteral("folder.pdf")); }),
        {tableFailed, QStringLiteral("folder.pdf")});
    row("scatter print: PDF on /dev/full", Command::ScatterPrint, pdfAt(fullDevice),
        {scatterFailed, QStringLiteral("/dev/full")});
    row("table print: disk fills while the PDF is written", Command::TablePrint,
        pdfAt([](Scene &s) {
            const QString folder = s.smallDisk(QStringLiteral("small"), 4);
            return folder.isEmpty() ? folder : folder + QStringLiteral("/page.pdf");
        }),
        {tableFailed, QStringLiteral("small/page.pdf")}, folderHolds(QStringLiteral("small"), {}));
    row("scatter print: PDF is a named pipe", Command::ScatterPrint, pipeAsPdf(),
        {scatterFailed, QStringLiteral("pipe.pdf")}, stillAPipe());
    row("scatter print: dangling links at the PDF's names", Command::ScatterPrint,
        atPdfNames(QStringLiteral("相関図"), danglingLink),
        {QStringLiteral("「相関図」をPDFファイルに保存しました"), QStringLiteral("_2.pdf")},
        plantsLeftAlone(QStringLiteral("相関図"),
                        [](const QString &name) { return QFileInfo(name).isSymLink(); }));
    row("table print: named pipes at the PDF's names", Command::TablePrint,
        atPdfNames(QStringLiteral("相関表"), namedPipe),
        {QStringLiteral("「相関表」をPDFファイルに保存しました"), QStringLiteral("_2.pdf")},
        plantsLeftAlone(QStringLiteral("相関表"), isPipe));
    row("scatter print: no printer, disk fills while the PDF is written", Command::ScatterPrint,
        noPrinterOnAFullDisk(), {scatterFailed, QStringLiteral("を作成できませんでした")},
        folderHolds(QString(), {kWork}));
    row("scatter print: no printer", Command::ScatterPrint, noPrinter(),
        {QStringLiteral("プリンターが見つかりません"),
         QStringLiteral("「相関図」をPDFファイルに保存しました"),
         QStringLiteral("保存先：{dir}/相関図_")},
        pdfInCurrentFolder(QStringLiteral("相関図")));
    row("table print: no printer, current folder read-only", Command::TablePrint,
        noPrinter(workFolderReadOnly()),
        {tableFailed, QStringLiteral("プリンターが見つかりません"),
         QStringLiteral("を作成できませんでした")});

    // Saving a view: a file that cannot be written is never told as saved, and what stood at
    // its name stays.
    const auto image = [](const QString &name) {
        return QStringLiteral("画像ファイル「{dir}/%1」を保存できませんでした").arg(name);
    };
    const auto at = [](const char *name) {
        return [name](Scene &s) { return s.dir.filePath(QLatin1String(name)); };
    };
    row("image save: under a file", Command::ImageSave, savedAt(at("plain.txt/view.png")),
        {image("plain.txt/view.png"), underFile});
    row("image save: folder missing", Command::ImageSave, savedAt(at("nosuch/view.png")),
        {image("nosuch/view.png"), QStringLiteral("保存先のフォルダーが見つかりません")});
    row("image save: a folder at the name", Command::ImageSave, savedAt(at("folder.png")),
        {image("folder.png"), folder});
    row("image save: read-only folder", Command::ImageSave,
        savedInReadOnlyFolder(QStringLiteral("view.png")), {image("ro/view.png"), denied});
    row("image save: disk full, the old file kept", Command::ImageSave,
        savedAt(
            [](Scene &s) {
                const QString folder = s.smallDisk(QStringLiteral("small"), 4);
                return folder.isEmpty() ? folder : folder + QStringLiteral("/view.png");
            },
            true),
        {image("small/view.png"), full},
        folderHolds(QStringLiteral("small"), {QStringLiteral("view.png")}));
    row("image save: /dev/full", Command::ImageSave, savedAt(fullDevice),
        {QStringLiteral("画像ファイル「/dev/full」を保存できませんでした"), notPlain});
    row("pdf save: under a file", Command::PdfSave, savedAt(at("plain.txt/view.pdf")),
        {tableFailed, QStringLiteral("plain.txt/view.pdf")});
    row("pdf save: read-only folder", Command::PdfSave,
        savedInReadOnlyFolder(QStringLiteral("view.pdf")),
        {tableFailed, QStringLiteral("ro/view.pdf")});
    row("pdf save: disk full, the old file kept", Command::PdfSave,
        savedAt(
            [](Scene &s) {
                const QString folder = s.smallDisk(QStringLiteral("small"), 4);
                return folder.isEmpty() ? folder : folder + QStringLiteral("/view.pdf");
            },
            true),
        {tableFailed, QStringLiteral("small/view.pdf")},
        folderHolds(QStringLiteral("small"), {QStringLiteral("view.pdf")}));
}

void TestFaults::faultShowsItsMessageAndLosesNothing()
{
    QFETCH(Command, command);
    QFETCH(Fault, fault);
    QFETCH(QStringList, words);
    QFETCH(Check, check);

    Scene scene;
    QVERIFY(scene.dir.isValid());
    for (QString &word : words)
        word.replace(QStringLiteral("{dir}"), scene.dir.path());
    QVERIFY(scene.open(command));
    if (const QString reason = fault(scene); !reason.isEmpty())
        QSKIP(qPrintable(reason));
    const Before before = snapshot(scene);

    const QList<ModalWindow> modals = scene.run();

    QStringList messages;
    bool viewOpened = false;
    for (const ModalWindow &modal : modals) {
        if (modal.className == QLatin1String("QMessageBox"))
            messages.append(modal.text);
        viewOpened = viewOpened || modal.objectName == QLatin1String("Form2") ||
                     modal.objectName == QLatin1String("Form3");
    }
    const QString shown = messages.join(QStringLiteral("\n----\n"));
    if (words.isEmpty())
        QVERIFY2(messages.isEmpty(), qPrintable(shown));
    else
        QVERIFY2(std::any_of(messages.cbegin(), messages.cend(),
                             [&](const QString &m) { return holdsAll(m, words); }),
                 qPrintable(shown));
    // A failure is never told as a success ("…保存しました", "…印刷しました").
    if (!words.join(QString()).contains(QStringLiteral("しました")))
        QVERIFY2(!shown.contains(QStringLiteral("しました")), qPrintable(shown));

    // The files: a view command writes the work file whole and opens its view, or changes
    // nothing and opens none; every other command leaves both files as they were.
    const bool writesWorkFile = command == Command::Scatter || command == Command::Table;
    const bool written = writesWorkFile && messages.isEmpty();
    QCOMPARE(viewOpened, written);
    QCOMPARE(fileState(kWork), written ? bytesState(dataSet(before.grid)) : before.workFile);
    QCOMPARE(fileState(scene.dataPath), before.dataFile);
    if (check)
        check(scene, before);
    else
        usualCheck(scene, before);
}

QTEST_MAIN(TestFaults)
#include "test_faults.moc"
