// The detailed results: the exact r-test, its interval and the least-squares line, in the test
// window's colours, with what the approximate limits of the report mean for the verdict.
#include "ui/exact_test_window.h"

#include "draw/designed_font.h"
#include "draw/picture_box.h"
#include "stats/exact_inference.h"
#include "ui/designed_controls.h"
#include "ui/window_builder.h"
#include "views/summaries.h"
#include "views/window_texts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <QStringList>

#include <algorithm>

namespace soukan {
namespace {

// The test window's colours: its background, its title, and the dark red of its verdict lines.
const QColor kBackground(0xC0, 0xC0, 0xFF);
const QColor kTitleBackground(0xFF, 0xC0, 0xFF);
const QColor kTitleText(0x80, 0x00, 0x80);
const QColor kNoteText(0x80, 0x00, 0x00);

} // namespace

QPoint besideWindow(const QRect &owner, const QSize &size, const QRect &screen)
{
    constexpr int kGap = 8;
    // QRect::right() is left + width - 1, hence the + 1 to reach the first pixel outside. An owner
    // at 200 with width 600 has right() 799, so the window starts at 808.
    const int right = owner.right() + 1 + kGap;
    const int left = owner.left() - kGap - size.width();
    int x = right;
    // The left side is taken only if the right overflows and the left fits; otherwise x stays at
    // the right for the clamp below.
    if (right + size.width() > screen.right() + 1 && left >= screen.left())
        x = left;
    // Pulls the window back onto the screen. On a screen 1024 wide starting at 0, x = 808 and
    // width 460 give min(808, 564) = 564. The outer max is applied last, so a window wider than
    // the screen keeps its left edge visible and runs off to the right; y is handled the same way
    // for the top.
    x = std::max(screen.left(), std::min(x, screen.right() + 1 - size.width()));
    const int y =
        std::max(screen.top(), std::min(owner.top(), screen.bottom() + 1 - size.height()));
    return {x, y};
}

// The exit procedure is left empty, so quit() must not be called here: calling an empty
// std::function throws. The button closes the window through QWidget::close instead.
ExactTestWindow::ExactTestWindow(QWidget *parent)
    : DesignedWindow(kBackground, EscapeKey::Closes, {}, parent)
{
    setObjectName(QStringLiteral("ExactTestWindow"));
    setWindowTitle(qtText(texts::kExactTestTitle));
    setModal(false);

    auto *layout = new QVBoxLayout(this);
    // Ties the window to the layout's size hint, so it grows and shrinks by itself when
    // showTexts() changes the rows or the notes.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);

    QLabel *title =
        makeLabel(this, QStringLiteral("Title"), QRect(), qtText(texts::kExactTestTitle),
                  {.font = designedFont(15.75, true),
                   .text = kTitleText,
                   .background = kTitleBackground,
                   .alignment = Qt::AlignCenter,
                   .bordered = true});
    title->setFixedHeight(36);
    layout->addWidget(title);
    layout->addWidget(makeLabel(this, QStringLiteral("Heading"), QRect(),
                                qtText(texts::kExactTestHeading),
                                {.font = designedFont(10.5, true),
                                 .text = QColor(0x00, 0x00, 0xFF),
                                 .background = kBackground}));

    m_rows = new QGridLayout;
    m_rows->setHorizontalSpacing(16);
    m_rows->setVerticalSpacing(3);
    layout->addLayout(m_rows);

    m_notes = makeLabel(this, QStringLiteral("Notes"), QRect(), QString(),
                        {.font = designedFont(10.5, true),
                         .text = kNoteText,
                         .background = kBackground,
                         .wraps = true});
    // A wrapping label needs a known width to work out its height; this also keeps a long note
    // from stretching the window.
    m_notes->setFixedWidth(440);
    layout->addWidget(m_notes);

    QPushButton *close =
        makeButton(this, QStringLiteral("CloseButton"), QRect(), qtText(texts::kClose));
    close->setFixedSize(100, 28);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(close, 0, Qt::AlignRight);

    auto *copy = new QAction(qtText(texts::kCopyResultText), this);
    copy->setObjectName(QStringLiteral("CopyResultTextAction"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WindowShortcut);
    connect(copy, &QAction::triggered, this, [this] {
        // A figure selected with the mouse is what the user means to copy.
        const auto *label = qobject_cast<const QLabel *>(QApplication::focusWidget());
        // A label whose text can be selected by mouse takes the focus on a click, which is how the
        // selected figure is found. The window check leaves out labels of other windows, as the
        // focus widget is one for the whole application.
        if (label && label->window() == this && label->hasSelectedText())
            QApplication::clipboard()->setText(label->selectedText());
        else
            copyText();
    });
    // Besides filling the menu, this adds the action to the window, without which its shortcut
    // would not work.
    addContextAction(this, copy);
}

// Copies the summary stored by the last showTexts(), so the text agrees with the rows on show;
// before the first call it is empty.
void ExactTestWindow::copyText() const
{
    QApplication::clipboard()->setText(m_summary);
}

void ExactTestWindow::showTexts(const ExactTestTexts &texts)
{
    // takeAt() hands over the layout item but not its widget, which is still a child of the
    // window. Both are deleted, or the old labels would remain visible under the new ones.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const LabelLook name{.font = designedFont(10.5), .background = kBackground};
    const LabelLook value{.font = designedFont(10.5, true), .background = kBackground};
    int line = 0;
    // Each pair becomes one grid row, with the label in column 0 and the figure in column 1. The
    // numbering restarts at 0 on each call, so object names such as "Value0" stay the same across
    // computations.
    for (const auto &[label, figure] : texts.rows) {
        m_rows->addWidget(makeLabel(this, QStringLiteral("Label%1").arg(line), QRect(),
                                    QString::fromStdString(label), name),
                          line, 0);
        QLabel *shown = makeLabel(this, QStringLiteral("Value%1").arg(line), QRect(),
                                  QString::fromStdString(figure), value);
        // The full figures are there to be copied into a worksheet.
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_rows->addWidget(shown, line, 1);
        ++line;
    }
    QStringList notes;
    for (const std::string &note : texts.notes)
        notes.append(QString::fromStdString(note));
    m_notes->setText(notes.join(QLatin1Char('\n')));
    // A hidden label takes no room in the layout, so without notes no gap is left above the
    // button.
    m_notes->setVisible(!notes.isEmpty());
    m_summary = QString::fromStdString(exactTestSummary(texts));
}

ExactTestDetails::ExactTestDetails(QDialog *form, PictureBox *report) : QObject(form), m_form(form)
{
    m_action = new QAction(qtText(texts::kExactTestAction), this);
    m_action->setObjectName(QStringLiteral("ExactTestAction"));
    // Until computed() has run, m_texts is empty and there would be nothing to show.
    m_action->setEnabled(false);
    connect(m_action, &QAction::triggered, this, &ExactTestDetails::open);
    addContextAction(report, m_action);
    // The window belongs to this opening of the test window, as its report does.
    connect(form, &QDialog::finished, this, [this] {
        // m_window is null until the first open(), and as a QPointer it becomes null again if the
        // window is destroyed.
        if (m_window)
            m_window->close();
    });
}

// The texts are kept even while no window exists, so that the first open() shows the latest
// computation. An existing window is refilled at once, hidden or not, which is why open() fills
// only a window it has just made.
void ExactTestDetails::computed(const PairSet &pairs, const CorrelationTestResult &designed)
{
    m_texts = exactTestTexts(computeExactRTest(pairs), designed);
    m_action->setEnabled(true);
    if (m_window)
        m_window->showTexts(m_texts);
}

void ExactTestDetails::open()
{
    if (!m_window) {
        m_window = new ExactTestWindow(m_form);
        m_window->showTexts(m_texts);
    }
    // Placed only when it comes up from hidden: choosing the action again while it is open leaves
    // it where the user has moved it. adjustSize() comes first because besideWindow() needs the
    // size that the current texts give.
    if (!m_window->isVisible()) {
        m_window->adjustSize();
        const QScreen *screen =
            m_form->screen() ? m_form->screen() : QGuiApplication::primaryScreen();
        m_window->move(besideWindow(m_form->frameGeometry(), m_window->frameGeometry().size(),
                                    screen->availableGeometry()));
    }
    // show() alone would leave a window that is already open behind others; raising and activating
    // it brings it forward with the keyboard focus.
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

} // namespace soukan
