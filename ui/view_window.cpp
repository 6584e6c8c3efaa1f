// The shared half of the two views; each view builds its controls and draws its own drawing.
#include "ui/view_window.h"

#include "ui/form4.h"

#include "draw/picture_box.h"
#include "draw/printer_page.h"
#include "ui/message_box.h"
#include "views/messages.h"

#include <QLineEdit>
#include <QPushButton>

namespace soukan {

ViewWindow::ViewWindow(const QColor &background, std::function<void()> quit, QWidget *parent)
    : DesignedWindow(background, EscapeKey::Ignored, std::move(quit), parent)
{}

void ViewWindow::takeControls(const BuiltControls &built)
{
    Shape1 = built.get<QWidget>("Shape1");
    xxmin = built.get<QLineEdit>("xxmin");
    yymax = built.get<QLineEdit>("yymax");
    yymin = built.get<QLineEdit>("yymin");
    Command1 = built.get<QPushButton>("Command1");
    Command5 = built.get<QPushButton>("Command5");
    Command2 = built.get<QPushButton>("Command2");
    Command4 = built.get<QPushButton>("Command4");
    Picture1 = built.get<PictureBox>("Picture1");
    Picture1->setFocus();
    connect(Command2, &QPushButton::clicked, this, &ViewWindow::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &ViewWindow::Command4_Click);
}

void ViewWindow::Command2_Click()
{
    Form4 dialog(this);
    dialog.exec();
}

void ViewWindow::Command4_Click()
{
    quit();
}

RangeTexts ViewWindow::rangeTexts(const QString &xmax) const
{
    return {xmax.toStdString(), xxmin->text().toStdString(), yymax->text().toStdString(),
            yymin->text().toStdString()};
}

void ViewWindow::print(const QString &documentName, const QString &pdfPath,
                       const std::function<void(Surface &)> &draw)
{
    const PrintResult result = pdfPath.isEmpty() ? m_printer->print(documentName, draw)
                                                 : m_printer->print(documentName, pdfPath, draw);
    if (result.kind == PrintResult::Kind::Printed)
        showPassingNote(Command5, printResultMessage(result));
    else
        showMessage(this, printResultMessage(result), printResultKind(result));
}

} // namespace soukan
