// The scatter diagram window; every place and size is the designed one in twips, divided by 15.
#include "ui/form3.h"

#include "ui/picture_text.h"
#include "views/summaries.h"

#include "draw/picture_box.h"
#include "ui/box_input.h"
#include "ui/focus_frame.h"
#include "ui/message_box.h"
#include "ui/regression_overlay.h"
#include "ui/twips.h"
#include "ui/view_export.h"
#include "ui/window_builder.h"
#include "views/messages.h"
#include "views/scatter_diagram.h"
#include "views/window_tables.h"
#include "views/window_texts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace soukan {

Form3::Form3(std::function<void()> quit, QWidget *parent)
    : ViewWindow(windowBackground(form3Table()), std::move(quit), parent)
{
    setUpWindow(this, form3Table());
    buildControls();
    m_regression = new RegressionOverlay(Picture1);

    connect(Command1, &QPushButton::clicked, this, &Form3::Command1_Click);
    connect(Picture1, &PictureBox::clicked, this, &Form3::Picture1_Click);
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    new FocusFrame(this);

    addCopyShortcut(this, {new ViewExport(Picture1, qtText(texts::kDiagramDocument),
                                          [this](const QString &pdf) { Command5_Click(pdf); })});
}

void Form3::buildControls()
{
    const BuiltControls built = soukan::buildControls(this, form3Table());
    label5 = built.get<QLabel>("label5");
    Label6 = built.get<QLabel>("Label6");
    Label1 = built.get<QLabel>("Label1(0)");
    Label2 = built.get<QLabel>("Label2");
    Label3 = built.get<QLabel>("Label3");
    Label4 = built.get<QLabel>("Label4");
    xxmax = built.get<QPlainTextEdit>("xxmax");
    takeControls(built);
    takeHalfWidthNumbers(xxmax);
    wrapLongLinesAnywhere(xxmax);
    for (QLineEdit *box : {xxmin, yymax, yymin}) {
        keepOnOneLine(box);
        takeHalfWidthNumbers(box);
    }
}

void Form3::Command1_Click()
{
    drawOnWindow();
}

void Form3::Picture1_Click()
{
    drawOnWindow();
}

void Form3::Command5_Click(const QString &pdf)
{
    const Diagram diagram = readDiagram(rangeTexts(xxmax->toPlainText()));
    // A diagram without its points is not worth a sheet of paper: nothing is printed.
    if (diagram.problem) {
        showMessage(this, diagramProblemMessage(*diagram.problem) + diagramNotPrintedNote());
        return;
    }
    print(qtText(texts::kDiagramDocument), pdf, [this, &diagram](Surface &page) {
        drawDiagram(page, diagram);
        // The axes come last on paper, over the points; the window has them as lines in the box.
        drawDiagramAxes(page);
        m_regression->print(page, diagram);
    });
}

void Form3::drawOnWindow()
{
    const Diagram diagram = readDiagram(rangeTexts(xxmax->toPlainText()));
    Picture1->surface().clear();
    drawDiagram(Picture1->surface(), diagram);
    setPictureText(Picture1, QString::fromStdString(diagramSummary(diagram)));
    m_regression->diagramDrawn(diagram);
    // Shown over the grid and the labels already drawn.
    if (diagram.problem)
        showMessage(this, diagramProblemMessage(*diagram.problem) +
                              diagramNotDrawnNote(diagram.xLabels, diagram.yLabels));
}

} // namespace soukan
