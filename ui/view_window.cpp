// The shared half of the two views; each view builds its controls and draws its own drawing.
#include "ui/view_window.h"

#include "ui/form4.h"

#include "draw/picture_box.h"
#include "draw/printer_page.h"
#include "ui/message_box.h"
#include "views/messages.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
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
    // While the printing system is asked (a few seconds at most) the window's events go on: a
    // second print then would begin a page inside this one.
    if (m_printing)
        return;
    m_printing = true;
    Command5->setEnabled(false);
    const QPointer<ViewWindow> window(this);
    const auto jobEnded = [window](const PrintResult &ended) {
        const std::string text = printResultMessage(ended);
        if (window && ended.kind == PrintResult::Kind::Printed)
            showPassingNote(window->Command5, text);
        else if (ended.kind != PrintResult::Kind::Printed)
            // The page was kept as a file: said also when its window has been closed since.
            showMessage(window ? window.data() : QApplication::activeWindow(), text);
    };
    const PrintResult result = pdfPath.isEmpty() ? m_printer->print(documentName, draw, jobEnded)
                                                 : m_printer->print(documentName, pdfPath, draw);
    if (!window)
        return;
    m_printing = false;
    Command5->setEnabled(true);
    if (result.kind == PrintResult::Kind::Sent)
        showPassingNote(Command5, printResultMessage(result));
    else
        showMessage(this, printResultMessage(result), printResultKind(result));
}

} // namespace soukan
