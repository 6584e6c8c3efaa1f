// The data entry window; every place and size is the designed one in twips, divided by 15.
#include "ui/form1.h"

#include "data/data_file.h"
#include "data/grid.h"
#include "data/work_file.h"
#include "draw/designed_font.h"
#include "ui/about_window.h"
#include "ui/accessible_names.h"
#include "ui/box_input.h"
#include "ui/designed_controls.h"
#include "ui/dir_list_box.h"
#include "ui/drive_list_box.h"
#include "ui/file_drop.h"
#include "ui/file_list_box.h"
#include "ui/focus_frame.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/grid_editing.h"
#include "ui/message_box.h"
#include "ui/twips.h"
#include "views/messages.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <limits>

namespace soukan {
namespace {

constexpr int kRowsPerBlock = 30;

const QColor kFormBackground(0xFF, 0xFF, 0xC0);
const QColor kGridBackground(0x00, 0x40, 0x40);

// A panel painted beneath the labels and controls that lie on it.
class ShapePanel : public QWidget
{
public:
    ShapePanel(QWidget *parent, const QColor &fill, const QColor &border, int borderWidth,
               bool rounded)
        : QWidget(parent), m_fill(fill), m_border(border), m_borderWidth(borderWidth),
          m_rounded(rounded)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (!m_rounded) {
            painter.fillRect(rect(), m_fill);
            painter.setPen(QPen(m_border, m_borderWidth));
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
            return;
        }
        // The border lies inside the panel's bounds, as a wide shape border does.
        const qreal half = m_borderWidth / 2.0;
        const QRectF inner = QRectF(rect()).adjusted(half, half, -half, -half);
        const qreal radius = std::min(width(), height()) / 6.0;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_border, m_borderWidth));
        painter.setBrush(m_fill);
        painter.drawRoundedRect(inner, radius, radius);
    }

private:
    QColor m_fill;
    QColor m_border;
    int m_borderWidth;
    bool m_rounded;
};

// Row r of a block has its top at 840 + 240 r twips; the boxes (270 high) overlap the next row.
int rowTop(int row)
{
    return 840 + 240 * row;
}

} // namespace

Form1::Form1(std::function<void()> quit, QWidget *parent)
    : DesignedWindow(kFormBackground, EscapeKey::Closes, std::move(quit), parent)
{
    setUpWindow(this, QStringLiteral("Form1"),
                QStringLiteral("相関図と相関表を作図して相関関係を検定する"),
                twipsSize(11880, 8595));

    buildControls();
    setUpTabOrder();
    Command1->setFocus();

    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Form1::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &Form1::Command6_Click);
    connect(Drive1, &DriveListBox::changed, this, &Form1::Drive1_Change);
    connect(Dir1, &DirListBox::changed, this, &Form1::Dir1_Change);
    connect(Dir1, &DirListBox::openFailed, this, [this](const FileError &error) {
        showMessage(this, fileErrorMessage(error, FileAction::OpenFolder));
    });
    acceptFileDrops(this, [this](const QString &path) { loadDroppedFile(path); });

    nameControls(this);
    new FocusFrame(this);
    addAboutAction(this);

    Form1_Load();
}

void Form1::buildControls()
{
    // Created bottom to top: panels, then labels, then the controls in front of them.
    Shape3 =
        placeControl(new ShapePanel(this, QColor(0x00, 0x80, 0x80),
                                    QApplication::palette().color(QPalette::WindowText), 1, false),
                     QStringLiteral("Shape3"), twipsRect(4920, 120, 6495, 8655));
    Shape2 = placeControl(
        new ShapePanel(this, QColor(0xFF, 0x80, 0xFF), QColor(0xC0, 0x00, 0xC0), 3, true),
        QStringLiteral("Shape2"), twipsRect(120, 2040, 4695, 3495));
    Shape1 = placeControl(
        new ShapePanel(this, QColor(0xFF, 0xC0, 0x80), QColor(0xC0, 0x40, 0x00), 4, true),
        QStringLiteral("Shape1"), twipsRect(120, 5760, 4695, 2655));

    Label1 = makeLabel(this, QStringLiteral("Label1"), twipsRect(360, 240, 4215, 1575),
                       QStringLiteral("相関図（表）　と相関関係"),
                       {.font = designedFont(36, true),
                        .text = QColor(0xC0, 0x00, 0x00),
                        .background = QColor(0xFF, 0xC0, 0xC0),
                        .bordered = true,
                        .wraps = true});
    Label3 = makeLabel(this, QStringLiteral("Label3"), twipsRect(600, 2160, 3975, 495),
                       QStringLiteral("データの入力・保存"),
                       {.font = designedFont(18, true),
                        .text = QColor(0x80, 0x00, 0x80),
                        .background = QColor(0xFF, 0x80, 0xFF)});
    Label4 = makeLabel(this, QStringLiteral("Label4"), twipsRect(480, 2760, 1095, 375),
                       QStringLiteral("ファイル名："), {.background = QColor(0xFF, 0x80, 0xFF)});
    Label2 = makeLabel(this, QStringLiteral("Label2"), twipsRect(480, 5880, 3495, 495),
                       QStringLiteral("データ入力後に選択"),
                       {.font = designedFont(18, true),
                        .text = QColor(0x00, 0x00, 0x80),
                        .background = QColor(0xFF, 0xC0, 0x80)});

    const LabelLook headerLook{.font = designedFont(11.25, true),
                               .text = QColor(0xFF, 0xFF, 0x00),
                               .background = kGridBackground,
                               .alignment = Qt::AlignHCenter | Qt::AlignTop,
                               .bordered = true};
    const QString headers[] = {QStringLiteral("χ"), QStringLiteral("ｙ")};
    for (int i = 0; i < 4; ++i) {
        const int left = (i < 2 ? 6000 : 9120) + (i % 2) * 840;
        Label6.append(makeLabel(this, QStringLiteral("Label6(%1)").arg(i),
                                twipsRect(left, 480, 855, 375), headers[i % 2], headerLook));
    }

    const LabelLook rowLook{.font = designedFont(9.75, true, true),
                            .text = QColor(0x00, 0xC0, 0xC0),
                            .background = kGridBackground,
                            .bordered = true};
    for (int i = 0; i < static_cast<int>(kGridBoxes) / 2; ++i) {
        const int left = i < kRowsPerBlock ? 5160 : 8280;
        Label5.append(makeLabel(this, QStringLiteral("Label5(%1)").arg(i),
                                twipsRect(left, rowTop(i % kRowsPerBlock), 855, 255),
                                QStringLiteral("DATA%1").arg(i + 1), rowLook));
    }

    Label7 = makeLabel(this, QStringLiteral("Label7"), twipsRect(5160, 8160, 6135, 255),
                       QStringLiteral("数値を入力後、TABキーを押すと次の入力ボックスに移動できる"),
                       {.font = designedFont(9.75, true),
                        .text = QColor(0xC0, 0xFF, 0xFF),
                        .background = QColor(0x00, 0x80, 0x80)});

    for (int i = 0; i < static_cast<int>(kGridBoxes); ++i) {
        const int pair = i / 2; // from 0
        const int blockLeft = pair < kRowsPerBlock ? 6000 : 9120;
        QLineEdit *box = makeTextBox(
            this, QStringLiteral("Text1(%1)").arg(i),
            twipsRect(blockLeft + (i % 2) * 840, rowTop(pair % kRowsPerBlock), 855, 270));
        // Values are typed as single-byte characters. Qt cannot switch an input method off;
        // asking for Latin input is as far as the platform goes.
        box->setInputMethodHints(Qt::ImhPreferLatin);
        keepOnOneLine(box);
        takeHalfWidthNumbers(box);
        Text1.append(box);
    }
    new GridEditing(Text1, this);

    txtTargetFile =
        makeTextBox(this, QStringLiteral("txtTargetFile"), twipsRect(1440, 2640, 2535, 375));
    keepOnOneLine(txtTargetFile);
    passFileDropsToWindow(txtTargetFile);

    Drive1 = placeControl(new DriveListBox(this), QStringLiteral("Drive1"),
                          twipsRect(480, 3240, 1935, 300));
    Dir1 = placeControl(new DirListBox(this), QStringLiteral("Dir1"),
                        twipsRect(2520, 3240, 1935, 930));
    File1 = placeControl(new FileListBox(this), QStringLiteral("File1"),
                         twipsRect(2520, 4200, 2175, 1170));

    Command4 = makeButton(this, QStringLiteral("Command4"), twipsRect(360, 4080, 2055, 375),
                          QStringLiteral("データ新規入力(&I)"));
    Command5 = makeButton(this, QStringLiteral("Command5"), twipsRect(360, 4560, 2055, 375),
                          QStringLiteral("データ読み込み(&R)"));
    Command6 = makeButton(this, QStringLiteral("Command6"), twipsRect(360, 5040, 2055, 375),
                          QStringLiteral("データ保存(&S)"));
    Command1 = makeButton(this, QStringLiteral("Command1"), twipsRect(240, 6480, 2535, 495),
                          QStringLiteral("相関図と相関検定(&Z)"));
    Command3 = makeButton(this, QStringLiteral("Command3"), twipsRect(240, 7080, 2535, 495),
                          QStringLiteral("相関表と相関検定(&H)"));
    Command2 = makeButton(this, QStringLiteral("Command2"), twipsRect(240, 7680, 1215, 495),
                          QStringLiteral("終了(&E)"));
}

void Form1::setUpTabOrder()
{
    QList<QWidget *> order = {Command1, Command2, Command3, Drive1,   Dir1,
                              File1,    Command4, Command5, Command6, txtTargetFile};
    for (QLineEdit *box : Text1)
        order.append(box);
    // The chain is a ring: once every control is in it, Text1(119) leads back to Command1.
    setTabChain(order);
}

void Form1::Form1_Load()
{
    // A first start has no work file yet: an empty grid, not an error.
    fillGridFromFile(QString::fromUtf8(WorkFile::name), MissingFile::Ignore);
}

void Form1::Command1_Click()
{
    if (writeGridToWorkFile())
        openScatterWindow();
}

void Form1::Command2_Click()
{
    quit();
}

void Form1::Command3_Click()
{
    if (writeGridToWorkFile())
        openTableWindow();
}

void Form1::Command4_Click()
{
    clearGrid();
}

void Form1::Command5_Click()
{
    if (const std::optional<QString> path = namedDataFile(FileAction::Read))
        loadDataFile(*path);
}

void Form1::loadDataFile(const QString &path)
{
    fillGridFromFile(path);
    refreshFileList();
}

void Form1::Command6_Click()
{
    appendGridToDataFile();
    refreshFileList();
}

void Form1::loadDroppedFile(const QString &path)
{
    const QFileInfo file(path);
    if (const auto error = Dir1->setPath(file.absolutePath())) {
        showMessage(this, fileErrorMessage(*error, FileAction::OpenFolder));
        return;
    }
    Drive1->setDriveOf(Dir1->path());
    txtTargetFile->setText(file.fileName());
    // The path as データ読み込み builds it, so that its messages name the file the same way.
    loadDataFile(dataFilePath());
}

void Form1::refreshFileList()
{
    // Silent: the folder was listed a moment ago, and a save or load has said what went wrong.
    File1->setPath(Dir1->path());
}

void Form1::Drive1_Change()
{
    if (const auto error = Dir1->setPath(Drive1->drive())) {
        showMessage(this, fileErrorMessage(*error, FileAction::OpenFolder));
        Drive1->setDriveOf(Dir1->path());
    }
}

void Form1::Dir1_Change()
{
    if (const auto error = File1->setPath(Dir1->path()))
        showMessage(this, fileErrorMessage(*error, FileAction::OpenFolder));
}

void Form1::fillGridFromFile(const QString &path, MissingFile missing)
{
    const DataFileRead file = readDataFile(path.toStdString());
    if (file.error) {
        if (missing == MissingFile::Ignore && file.error->kind == FileErrorKind::NotFound)
            return;
        showMessage(this, fileErrorMessage(*file.error, FileAction::Read));
        return;
    }
    for (int i = 0; i < static_cast<int>(kGridBoxes); ++i)
        Text1[i]->setText(QString::fromStdString(file.fill.texts[static_cast<std::size_t>(i)]));
    if (file.fill.cutOff)
        showMessage(this, tooManyLinesMessage(path.toStdString(), file.firstLineLeftOut));
}

std::vector<std::string> Form1::gridLines() const
{
    std::vector<std::string> texts;
    texts.reserve(Text1.size());
    for (const QLineEdit *box : Text1)
        texts.push_back(box->text().toStdString());
    return gridDataSet(texts);
}

bool Form1::writeGridToWorkFile()
{
    if (const auto error = WorkFile::write(gridLines())) {
        showMessage(this, gridWriteErrorMessage(*error, FileAction::WriteWorkFile));
        return false;
    }
    return true;
}

void Form1::appendGridToDataFile()
{
    const std::optional<QString> path = namedDataFile(FileAction::Append);
    if (!path)
        return;
    if (const auto error = appendToDataFile(path->toStdString(), gridLines()))
        showMessage(this, gridWriteErrorMessage(*error, FileAction::Append));
}

QString Form1::dataFilePath() const
{
    QString path = Dir1->path();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    // Exactly as typed: a full path typed here is appended to the folder, too.
    path += txtTargetFile->text();
    return path;
}

std::optional<QString> Form1::namedDataFile(FileAction action)
{
    if (txtTargetFile->text().isEmpty()) {
        showMessage(this, fileErrorMessage({FileErrorKind::EmptyName, {}, -1, {}}, action));
        return std::nullopt;
    }
    return dataFilePath();
}

void Form1::clearGrid()
{
    txtTargetFile->clear();
    for (QLineEdit *box : Text1)
        box->clear();
}

void Form1::openScatterWindow()
{
    Form3 view(exitProcedure(), this);
    view.exec();
}

void Form1::openTableWindow()
{
    Form2 view(exitProcedure(), this);
    view.exec();
}

} // namespace soukan
