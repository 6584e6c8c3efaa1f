// Each window as a bare Qt program would build it: QLabel, QLineEdit, QPushButton and friends
// with the designed captions, places, colours and fonts, and nothing of the application.
#include "bench/bare_windows.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

namespace bare {
namespace {

// The style that label() applies. With ownFont false the label keeps the font it inherits, and an
// invalid text colour keeps the palette's own, so both can be left out. The background is applied
// without a check, so look() and plainLook() both set it.
struct Look
{
    QFont font = QFont();
    bool ownFont = false;
    QColor text = QColor();
    QColor background = QColor();
    bool bordered = false;
    bool wraps = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
};

// Fills Look by position, so the list must follow the order of its fields. Swapping bordered and
// wraps there would still compile, since both are bool.
Look look(const QFont &font, QColor text, QColor background, bool bordered = false,
          bool wraps = false, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
{
    return {font, true, text, background, bordered, wraps, alignment};
}

// Leaves ownFont false and the text colour invalid, so label() changes only the background.
Look plainLook(QColor background)
{
    Look l;
    l.background = background;
    return l;
}

// Creates a child that the parent deletes, so the returned pointer lives as long as the parent.
// The place may be a null rectangle when a layout positions the label later, as in details().
QLabel *label(QWidget *parent, const QRect &place, const QString &caption, const Look &l)
{
    auto *label = new QLabel(caption, parent);
    label->setGeometry(place);
    // By default QLabel guesses whether its text is rich text; this shows every caption character
    // for character.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(l.alignment);
    label->setWordWrap(l.wraps);
    if (l.ownFont)
        label->setFont(l.font);
    QPalette palette = label->palette();
    if (l.text.isValid())
        palette.setColor(QPalette::WindowText, l.text);
    palette.setColor(QPalette::Window, l.background);
    label->setPalette(palette);
    // Without this the label would not paint its Window colour, and the panel or window behind it
    // would show through.
    label->setAutoFillBackground(true);
    // A plain frame is drawn in the palette's WindowText colour, so the border takes the colour of
    // the text.
    if (l.bordered)
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
    return label;
}

QPushButton *button(QWidget *parent, const QRect &place, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setGeometry(place);
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter in a text
    // box could then click one of them.
    button->setAutoDefault(false);
    return button;
}

QLineEdit *box(QWidget *parent, const QRect &place)
{
    auto *box = new QLineEdit(parent);
    box->setGeometry(place);
    return box;
}

// Changes only the Window role. Other roles keep their colours, which form4() relies on when it
// reads the Button colour afterwards.
void paintWindow(QWidget &window, const QColor &background)
{
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, background);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}

// A panel of one colour with a border, beneath the controls that lie on it.
void panel(QWidget *parent, const QRect &place, const QColor &fill, const QColor &border)
{
    // Siblings stack in the order they are created, so a panel has to be made before the controls
    // that lie on it, or it would cover them.
    auto *frame = new QFrame(parent);
    frame->setGeometry(place);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, fill);
    // WindowText is the role a plain box frame is drawn with, so here it sets the border and not
    // any text.
    palette.setColor(QPalette::WindowText, border);
    frame->setPalette(palette);
    frame->setAutoFillBackground(true);
}

// The dialog has no parent, so the returned pointer is its only owner. Deleting it deletes the
// controls placed on it.
std::unique_ptr<QDialog> dialog(const QString &title, QSize size, const QColor &background)
{
    auto window = std::make_unique<QDialog>();
    window->setWindowTitle(title);
    window->setFixedSize(size);
    paintWindow(*window, background);
    return window;
}

} // namespace

Canvas::Canvas(QWidget *parent, const QRect &place, const QColor &background)
    : QFrame(parent), m_background(background)
{
    // The frame style and the geometry come before the image, because contentsRect() is the
    // widget's area less the frame width and depends on both.
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setGeometry(place);
    m_image = QImage(contentsRect().size(), QImage::Format_RGB32);
    // 3780 dots per metre times 0.0254 is about 96 per inch. Fonts in points drawn into the image
    // then get their screen size: 9 points become 12 pixels.
    m_image.setDotsPerMeterX(3780);
    m_image.setDotsPerMeterY(3780);
    // A new QImage has undefined pixels, so it is filled before the first paint can show it.
    erase();
}

// Lines are kept apart from the image, so they survive erase() and are painted again each time.
// Adding one does not ask for a repaint; a line added to a visible canvas appears with the next
// paint.
void Canvas::addLine(const QLine &line, const QColor &colour, int width)
{
    m_lines.push_back({line, colour, width});
}

void Canvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPoint origin = contentsRect().topLeft();
    painter.drawImage(origin, m_image);
    // Line coordinates count from the image's top left corner, inside the frame, so they match
    // what is drawn into the image.
    painter.translate(origin);
    for (const Line &line : m_lines) {
        // Flat caps end a wide line exactly at its end points; square caps would lengthen it by
        // half its width.
        painter.setPen(QPen(line.colour, line.width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(line.line);
    }
    // The frame is drawn in widget coordinates, so the shift has to be undone first. This override
    // replaces QFrame's own painting, so without the drawFrame call there would be no frame.
    painter.resetTransform();
    drawFrame(&painter);
}

// Integer division drops any remainder, so places should be multiples of 15: a width of 855 gives
// exactly 57 pixels.
QRect twips(int left, int top, int width, int height)
{
    return {left / 15, top / 15, width / 15, height / 15};
}

QFont designedFont(double points, bool bold, bool italic)
{
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    // The size is set as a fraction because many designed sizes are: 11.25 points is 15 pixels at
    // 96 DPI, and 9.75 points is 13.
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// A file that cannot be opened gives an empty list, the same as an empty file. Empty lines are
// kept as empty strings, because callers match a line to its box or pair by its index.
std::vector<QString> readLines(const QString &name)
{
    std::vector<QString> lines;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    // readLine() keeps the line ending; trimmed() removes it, together with any blanks around the
    // value.
    while (!file.atEnd())
        lines.push_back(QString::fromLocal8Bit(file.readLine()).trimmed());
    return lines;
}

std::unique_ptr<QWidget> form1()
{
    auto window = std::make_unique<QWidget>();
    QWidget *w = window.get();
    w->setWindowTitle(QStringLiteral("相関図と相関表を作図して相関関係を検定する"));
    w->setFixedSize(11880 / 15, 8595 / 15);
    paintWindow(*w, QColor(0xFF, 0xFF, 0xC0));
    const QColor black(Qt::black);
    // The three panels come first so that everything made after them lies on top.
    panel(w, twips(4920, 120, 6495, 8655), QColor(0x00, 0x80, 0x80), black);
    panel(w, twips(120, 2040, 4695, 3495), QColor(0xFF, 0x80, 0xFF), QColor(0xC0, 0x00, 0xC0));
    panel(w, twips(120, 5760, 4695, 2655), QColor(0xFF, 0xC0, 0x80), QColor(0xC0, 0x40, 0x00));

    label(w, twips(360, 240, 4215, 1575), QStringLiteral("相関図（表）　と相関関係"),
          look(designedFont(36, true), QColor(0xC0, 0, 0), QColor(0xFF, 0xC0, 0xC0), true, true));
    label(w, twips(600, 2160, 3975, 495), QStringLiteral("データの入力・保存"),
          look(designedFont(18, true), QColor(0x80, 0, 0x80), QColor(0xFF, 0x80, 0xFF)));
    label(w, twips(480, 2760, 1095, 375), QStringLiteral("ファイル名："),
          plainLook(QColor(0xFF, 0x80, 0xFF)));
    label(w, twips(480, 5880, 3495, 495), QStringLiteral("データ入力後に選択"),
          look(designedFont(18, true), QColor(0, 0, 0x80), QColor(0xFF, 0xC0, 0x80)));
    const QColor grid(0x00, 0x40, 0x40);
    const Look header = look(designedFont(11.25, true), QColor(0xFF, 0xFF, 0), grid, true, false,
                             Qt::AlignHCenter | Qt::AlignTop);
    // Two column headings for each of the two blocks. For i = 3 the left edge is 9120 + 840 = 9960
    // twips, with the caption ｙ. A step of 840 under a width of 855 makes neighbours overlap by
    // one pixel, so their borders coincide.
    for (int i = 0; i < 4; ++i)
        label(w, twips((i < 2 ? 6000 : 9120) + (i % 2) * 840, 480, 855, 375),
              i % 2 ? QStringLiteral("ｙ") : QStringLiteral("χ"), header);
    const Look row = look(designedFont(9.75, true, true), QColor(0, 0xC0, 0xC0), grid, true);
    // Thirty rows to a block: i = 30 starts the right block at the top again, with the caption
    // DATA31.
    for (int i = 0; i < 60; ++i)
        label(w, twips(i < 30 ? 5160 : 8280, 840 + 240 * (i % 30), 855, 255),
              QStringLiteral("DATA%1").arg(i + 1), row);
    label(w, twips(5160, 8160, 6135, 255),
          QStringLiteral("数値を入力後、TABキーを押すと次の入力ボックスに移動できる"),
          look(designedFont(9.75, true), QColor(0xC0, 0xFF, 0xFF), QColor(0, 0x80, 0x80)));

    const std::vector<QString> lines = readLines(QStringLiteral("sagyoFile.txt"));
    // Even boxes hold the first value of a pair and odd ones the second. Box 61 belongs to pair 30
    // and lands at 9960, 840 twips, in the row labelled DATA31. Creation order is also the tab
    // order, so TAB goes across a pair and then down to the next.
    for (int i = 0; i < 120; ++i) {
        const int pair = i / 2;
        QLineEdit *edit = box(
            w, twips((pair < 30 ? 6000 : 9120) + (i % 2) * 840, 840 + 240 * (pair % 30), 855, 270));
        // A short or missing file leaves the remaining boxes empty, and lines after the 120th are
        // ignored.
        if (static_cast<std::size_t>(i) < lines.size())
            edit->setText(lines[static_cast<std::size_t>(i)]);
    }
    box(w, twips(1440, 2640, 2535, 375));

    auto *drives = new QComboBox(w);
    drives->setGeometry(twips(480, 3240, 1935, 300));
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        drives->addItem(volume.rootPath());
    auto *folders = new QListWidget(w);
    folders->setGeometry(twips(2520, 3240, 1935, 930));
    // The list shows the path from the root down and then the subfolders: in /tmp/a it holds "/",
    // "tmp", "a" and the folders inside a. Skipping empty parts drops the one before the leading
    // slash.
    const QString here = QDir::currentPath();
    folders->addItem(QStringLiteral("/"));
    for (const QString &part : here.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        folders->addItem(part);
    folders->addItems(QDir(here).entryList(QDir::Dirs | QDir::NoDotAndDotDot));
    auto *files = new QListWidget(w);
    files->setGeometry(twips(2520, 4200, 2175, 1170));
    files->addItems(QDir(here).entryList(QDir::Files));

    button(w, twips(360, 4080, 2055, 375), QStringLiteral("データ新規入力(&I)"));
    button(w, twips(360, 4560, 2055, 375), QStringLiteral("データ読み込み(&R)"));
    button(w, twips(360, 5040, 2055, 375), QStringLiteral("データ保存(&S)"));
    // Focus is set explicitly; otherwise it would not start on this button, since the text boxes
    // come earlier in the tab order.
    button(w, twips(240, 6480, 2535, 495), QStringLiteral("相関図と相関検定(&Z)"))->setFocus();
    button(w, twips(240, 7080, 2535, 495), QStringLiteral("相関表と相関検定(&H)"));
    button(w, twips(240, 7680, 1215, 495), QStringLiteral("終了(&E)"));
    return window;
}

View form3()
{
    const QColor background(0xC0, 0xFF, 0xC0);
    View view{dialog(QStringLiteral("相関図を作成する"), QSize(11730 / 15, 8370 / 15), background)};
    QWidget *w = view.window.get();
    panel(w, twips(120, 1560, 2535, 2535), background, QColor(0, 0xC0, 0));
    label(w, twips(120, 120, 2535, 975), QStringLiteral("相関図"),
          look(designedFont(36, true), QColor(0xFF, 0, 0), QColor(0xFF, 0xE0, 0xC0), true));
    label(w, twips(360, 1680, 2175, 735),
          QStringLiteral("\u3000まず下の欄に\u3000\u3000\u3000最大目盛と最小目盛を入力すること"),
          look(designedFont(11.25, true), QColor(0, 0x80, 0x80), background, false, true));
    label(w, twips(360, 2520, 1215, 255), QStringLiteral("χの最大目盛"), plainLook(background));
    label(w, twips(360, 2880, 1095, 255), QStringLiteral("χの最小目盛"), plainLook(background));
    label(w, twips(360, 3360, 1095, 255), QStringLiteral("ｙの最大目盛"), plainLook(background));
    label(w, twips(360, 3720, 1095, 255), QStringLiteral("ｙの最小目盛"), plainLook(background));
    // This box is a QPlainTextEdit while the other three are line edits. The benchmark looks for
    // "xxmax" as a QPlainTextEdit first and then as a QLineEdit, and finds the others by name as
    // line edits, so types and object names must stay as they are.
    auto *xmax = new QPlainTextEdit(w);
    xmax->setObjectName(QStringLiteral("xxmax"));
    xmax->setGeometry(twips(1680, 2520, 855, 270));
    const char *const names[] = {"xxmin", "yymax", "yymin"};
    const int tops[] = {2880, 3360, 3720};
    for (int i = 0; i < 3; ++i)
        box(w, twips(1680, tops[i], 855, 270))->setObjectName(QLatin1String(names[i]));
    button(w, twips(240, 5040, 2295, 495), QStringLiteral("相関図を描く(&H)"));
    button(w, twips(240, 5760, 2295, 495), QStringLiteral("相関図印刷(&P)"));
    button(w, twips(240, 6480, 2295, 495), QStringLiteral("相関関係の検定(&K)"));
    button(w, twips(240, 7440, 1815, 495), QStringLiteral("終了(&E)"));
    view.canvas = new Canvas(w, twips(2760, 0, 9135, 8535), Qt::white);
    const QColor axis(0, 0, 0xC0);
    // The axes meet at pixel 64, 528, which is 960, 7920 in twips, the origin the benchmark's
    // scatter drawing uses. As canvas lines they stay when the image is erased for a new drawing.
    view.canvas->addLine(QLine(64, 528, 592, 528), axis, 3);
    view.canvas->addLine(QLine(64, 528, 64, 16), axis, 3);
    return view;
}

View form2()
{
    const QColor background(0xFF, 0xFF, 0x80);
    View view{dialog(QStringLiteral("相関表を作る"), QSize(11475 / 15, 8280 / 15), background)};
    QWidget *w = view.window.get();
    panel(w, twips(3480, 0, 3015, 1815), background, Qt::black);
    label(w, twips(120, 120, 3135, 1215), QStringLiteral("相関表"),
          look(designedFont(48, true), QColor(0, 0xC0, 0), QColor(0xC0, 0xC0, 0xFF), true));
    const QFont small = designedFont(9.75, true);
    const QColor navy(0, 0, 0x80);
    const QColor red(0xC0, 0, 0);
    const QColor purple(0x80, 0, 0x80);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignTop;
    label(w, twips(3840, 120, 2415, 495),
          QStringLiteral("まずχと\u3000ｙ\u3000の最大値と最小値を入力する"),
          look(small, navy, background, false, true));
    label(w, twips(3600, 600, 1215, 255), QStringLiteral("χの最大値"),
          look(small, red, background, false, false, right));
    label(w, twips(3840, 840, 975, 255), QStringLiteral("\u3000\u3000最小値"),
          look(small, red, background));
    label(w, twips(3600, 1200, 1215, 255), QStringLiteral("ｙ の最大値"),
          look(small, purple, background, false, false, right));
    label(w, twips(4080, 1440, 735, 255), QStringLiteral(" 最小値"),
          look(small, purple, background));
    // All four boxes are line edits here, under the same object names as in form3(), so the same
    // code can fill and read either view.
    const char *const names[] = {"xxmax", "xxmin", "yymax", "yymin"};
    const int tops[] = {600, 840, 1200, 1440};
    for (int i = 0; i < 4; ++i)
        box(w, twips(4920, tops[i], 1095, 270))->setObjectName(QLatin1String(names[i]));
    button(w, twips(7080, 360, 2055, 375), QStringLiteral("相関表を表示する(&H)"));
    button(w, twips(9360, 360, 2055, 375), QStringLiteral("相関表を印刷(&P)"));
    button(w, twips(7080, 1080, 2055, 375), QStringLiteral("相関関係を検定する(&K)"));
    button(w, twips(9720, 1080, 1575, 375), QStringLiteral("終了(&E)"));
    // The canvas belongs to the window, so view.canvas is valid only while view.window lives. The
    // verdict pointer stays null in this view.
    view.canvas = new Canvas(w, twips(120, 1800, 11280, 6375), Qt::white);
    return view;
}

View form4()
{
    View view{dialog(QStringLiteral("相関関係の検定結果の表示"), QSize(8895 / 15, 5265 / 15),
                     QColor(0xC0, 0xC0, 0xFF))};
    QWidget *w = view.window.get();
    label(w, twips(480, 120, 4095, 495), QStringLiteral("相関関係の検定結果"),
          look(designedFont(20.25, true), QColor(0x80, 0, 0x80), QColor(0xFF, 0xC0, 0xFF), true));
    button(w, twips(3000, 720, 1695, 495), QStringLiteral("計算開始(&K)"));
    view.canvas = new Canvas(w, twips(240, 1320, 4815, 3615), QColor(0xC0, 0xFF, 0xFF));
    view.canvas->setFont(designedFont(9.75));
    // Takes the dialog's button colour as background, so the parts the picture does not cover look
    // like a button face.
    view.verdict =
        new Canvas(w, twips(5160, 1440, 3375, 2655), w->palette().color(QPalette::Button));
    // Decoded once per process: a bare program keeps its pictures.
    static const QImage start =
        QImage(QStringLiteral(":/pictures/start.bmp")).convertToFormat(QImage::Format_RGB32);
    // The temporary painter ends with this statement, which leaves the image free for the next
    // painter. The picture is drawn unscaled from the top left corner.
    QPainter(&view.verdict->image()).drawImage(0, 0, start);
    return view;
}

// The dialog has both an owning pointer and a Qt parent, so it must be destroyed before that
// parent. If the parent went first it would delete the dialog, and the pointer would then delete
// it again.
std::unique_ptr<QDialog>
details(QWidget *parent, const std::vector<std::pair<QString, QString>> &rows, const QString &notes)
{
    const QColor background(0xC0, 0xC0, 0xFF);
    auto window = std::make_unique<QDialog>(parent);
    window->setWindowTitle(QStringLiteral("詳しい検定結果"));
    paintWindow(*window, background);
    auto *layout = new QVBoxLayout(window.get());
    // The height depends on the rows and notes passed in, so the layout holds the dialog at its
    // size hint and no size is given.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    QLabel *title = label(window.get(), QRect(), QStringLiteral("詳しい検定結果"),
                          look(designedFont(15.75, true), QColor(0x80, 0, 0x80),
                               QColor(0xFF, 0xC0, 0xFF), true, false, Qt::AlignCenter));
    title->setFixedHeight(36);
    layout->addWidget(title);
    layout->addWidget(label(window.get(), QRect(),
                            QStringLiteral("ｔ分布による正確な検定（報告と同じ ｒ から）"),
                            look(designedFont(10.5, true), QColor(0, 0, 0xFF), background)));
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(3);
    layout->addLayout(grid);
    int line = 0;
    // The counter line keeps each name in column 0 and its figure in column 1 of the same grid
    // row. No rows leave the grid empty.
    for (const auto &[name, figure] : rows) {
        grid->addWidget(
            label(window.get(), QRect(), name, look(designedFont(10.5), QColor(), background)),
            line, 0);
        QLabel *value = label(window.get(), QRect(), figure,
                              look(designedFont(10.5, true), QColor(), background));
        // Lets the user select a figure with the mouse and copy it.
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(value, line, 1);
        ++line;
    }
    QLabel *shown =
        label(window.get(), QRect(), notes,
              look(designedFont(10.5, true), QColor(0x80, 0, 0), background, false, true));
    // The notes wrap, so their height follows from their width. Fixing the width gives the layout
    // one definite height and stops long notes from widening the dialog.
    shown->setFixedWidth(440);
    layout->addWidget(shown);
    QPushButton *close = button(window.get(), QRect(), QStringLiteral("閉じる(&C)"));
    close->setFixedSize(100, 28);
    // The alignment keeps the button at its own size against the right edge.
    layout->addWidget(close, 0, Qt::AlignRight);
    return window;
}

} // namespace bare
