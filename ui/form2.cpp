// The correlation table window; every place and size is the designed one in twips, divided by 15.
#include "ui/form2.h"

#include "ui/picture_text.h"
#include "views/summaries.h"

#include "draw/picture_box.h"
#include "ui/box_input.h"
#include "ui/designed_controls.h"
#include "ui/focus_frame.h"
#include "ui/message_box.h"
#include "ui/view_export.h"
#include "ui/window_builder.h"
#include "views/correlation_table.h"
#include "views/messages.h"
#include "views/window_tables.h"
#include "views/window_texts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace soukan {

// Computes a correlation table for the ranges typed in the window and draws it on screen or on
// paper with the same drawing function. No table is kept between clicks: showing and printing each
// read the ranges and the data again, so a printout follows the boxes as they are now, not the
// picture drawn earlier. A table with a problem is still drawn on screen, followed by a message,
// but is never printed.
Form2::Form2(std::function<void()> quit, QWidget *parent)
    : ViewWindow(windowBackground(form2Table()), std::move(quit), parent)
{
    setUpWindow(this, form2Table());
    buildControls();

    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    // A lambda, because clicked passes a bool and the method wants a QString; here its empty
    // default applies. The export below calls the same method with a PDF name.
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    new FocusFrame(this);

    addCopyShortcut(this, {new ViewExport(Picture1, qtText(texts::kTableDocument),
                                          [this](const QString &pdf) { Command5_Click(pdf); })});
}

void Form2::buildControls()
{
    const BuiltControls built = soukan::buildControls(this, form2Table());
    Label1 = built.get<QLabel>("Label1");
    Label2 = built.get<QLabel>("Label2");
    Label3 = built.get<QLabel>("Label3");
    Label4 = built.get<QLabel>("Label4");
    Label5 = built.get<QLabel>("Label5");
    Label6 = built.get<QLabel>("Label6");
    xxmax = built.get<QLineEdit>("xxmax");
    // The loop below uses xxmin, yymax and yymin, which are inherited, so takeControls has to come
    // first.
    takeControls(built);
    for (QLineEdit *box : {xxmax, xxmin, yymax, yymin}) {
        keepOnOneLine(box);
        takeHalfWidthNumbers(box);
    }
}

void Form2::Command1_Click()
{
    const CorrelationTable table = readCorrelationTable(rangeTexts(xxmax->text()));
    // Without clearing, the new table would be drawn over the previous one.
    Picture1->surface().clear();
    drawCorrelationTable(Picture1->surface(), table);
    setPictureText(Picture1, QString::fromStdString(tableSummary(table)));
    if (table.problem)
        showMessage(this, tableProblemMessage(*table.problem) + tableNotCountedNote());
}

void Form2::Command5_Click(const QString &pdf)
{
    const CorrelationTable table = readCorrelationTable(rangeTexts(xxmax->text()));
    // A data set that gives no counts is not worth a sheet of paper: nothing is printed.
    if (table.problem) {
        showMessage(this, tableProblemMessage(*table.problem) + tableNotPrintedNote());
        return;
    }
    // The function holds the table by reference, so print must call it before this method returns.
    print(qtText(texts::kTableDocument), pdf,
          [&table](Surface &page) { drawCorrelationTable(page, table); });
}

} // namespace soukan
