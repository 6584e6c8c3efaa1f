// The column choice for a data file of more than two columns, in Form1's colours.
#include "ui/column_choice_window.h"

#include "draw/designed_font.h"
#include "ui/designed_controls.h"
#include "ui/window_builder.h"
#include "views/window_texts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace soukan {
namespace {

// The colours of Form1's data panel (Shape2) and its heading (Label3).
const QColor kBackground(0xFF, 0x80, 0xFF);
const QColor kHeadingText(0x80, 0x00, 0x80);

// Entries are added in column order with none skipped, so an entry's index in the list is the
// column's index in the file; accept() relies on this when it turns currentIndex() into a
// ColumnChoice.
QComboBox *columnList(QWidget *parent, const QString &name, const DataColumns &columns)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(name);
    for (std::size_t c = 0; c < columns.count; ++c) {
        // Up to three leading rows serve as sample values: a file of two rows gives two samples,
        // one without rows gives none. Each row read here must have at least columns.count cells,
        // as the cell index is not checked.
        std::vector<std::string> first;
        for (std::size_t r = 0; r < std::min<std::size_t>(3, columns.rows.size()); ++r)
            first.push_back(columns.rows[r][c]);
        // There may be fewer headings than columns, or none; such a column gets an empty heading.
        const std::string heading = c < columns.headings.size() ? columns.headings[c] : "";
        list->addItem(QString::fromStdString(texts::columnChoiceEntry(c, heading, first)));
    }
    return list;
}

} // namespace

ColumnChoiceWindow::ColumnChoiceWindow(const DataColumns &columns, ColumnChoice choice,
                                       const QString &file, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ColumnChoiceWindow"));
    setWindowTitle(qtText(texts::kColumnChoiceTitle));

    const LabelLook heading{
        .font = designedFont(11.25, true), .text = kHeadingText, .background = kBackground};
    const LabelLook body{.font = designedFont(10.5), .background = kBackground, .wraps = true};

    auto *layout = new QVBoxLayout(this);
    // The window takes the size its contents ask for and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    layout->addWidget(makeLabel(this, QStringLiteral("Heading"), QRect(),
                                qtText(texts::kColumnChoiceHeading), heading));
    QLabel *intro = makeLabel(
        this, QStringLiteral("Intro"), QRect(),
        QString::fromStdString(texts::columnChoiceIntro(file.toStdString(), columns.count)), body);
    // The height of a wrapped label depends on its width, so the fixed width settles how tall the
    // window becomes.
    intro->setFixedWidth(400);
    layout->addWidget(intro);

    auto *lists = new QGridLayout;
    m_x = columnList(this, QStringLiteral("XColumn"), columns);
    m_y = columnList(this, QStringLiteral("YColumn"), columns);
    // Both indices must be below columns.count, since the lists hold one entry per column.
    m_x->setCurrentIndex(int(choice.x));
    m_y->setCurrentIndex(int(choice.y));
    QLabel *xLabel =
        makeLabel(this, QStringLiteral("XLabel"), QRect(), qtText(texts::kColumnChoiceX), body);
    QLabel *yLabel =
        makeLabel(this, QStringLiteral("YLabel"), QRect(), qtText(texts::kColumnChoiceY), body);
    xLabel->setBuddy(m_x);
    yLabel->setBuddy(m_y);
    lists->addWidget(xLabel, 0, 0);
    lists->addWidget(m_x, 0, 1);
    lists->addWidget(yLabel, 1, 0);
    lists->addWidget(m_y, 1, 1);
    layout->addLayout(lists);

    m_load = new QPushButton(qtText(texts::kColumnChoiceLoad), this);
    m_load->setObjectName(QStringLiteral("LoadButton"));
    // Enter takes the columns shown, wherever the focus is.
    m_load->setDefault(true);
    auto *cancel = new QPushButton(qtText(texts::kColumnChoiceCancel), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    // A push button in a dialog is auto-default, so with the focus on it Cancel would otherwise
    // take Enter over from the load button.
    cancel->setAutoDefault(false);
    // accept() is virtual, so the click runs the override below, which records the choice before
    // closing.
    connect(m_load, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_load);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    // One column cannot be both.
    const auto check = [this] { m_load->setEnabled(m_x->currentIndex() != m_y->currentIndex()); };
    connect(m_x, &QComboBox::currentIndexChanged, this, check);
    connect(m_y, &QComboBox::currentIndexChanged, this, check);
    // The start indices were set before the signals were connected, so the first state is worked
    // out by hand: a start choice of 1 and 1 opens with the load button disabled.
    check();
    m_x->setFocus();
}

// The button's enabled state is the one test for two different columns, and it is repeated here
// because accept() can also be called without a click. m_chosen is filled before the base class
// closes the dialog, so it is ready once exec() returns or accepted() is emitted; reject() leaves
// it empty.
void ColumnChoiceWindow::accept()
{
    if (!m_load->isEnabled())
        return;
    m_chosen = ColumnChoice{std::size_t(m_x->currentIndex()), std::size_t(m_y->currentIndex())};
    QDialog::accept();
}

// Only the window's own surface is filled; its palette stays unchanged, so the lists and buttons
// keep the desktop's colours.
void ColumnChoiceWindow::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), kBackground);
}

} // namespace soukan
