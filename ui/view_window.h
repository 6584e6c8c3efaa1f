// What the scatter diagram and correlation table windows share: the range boxes, the picture, the
// four commands and the way to the test.
#pragma once

#include "draw/printer_page.h"
#include "ui/designed_window.h"
#include "ui/window_builder.h"
#include "views/view_input.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

namespace soukan {

class PictureBox;

class ViewWindow : public DesignedWindow<QDialog>
{
public:
    // The application's printer, shared by the windows that print, so that a page starts with
    // what the last page of any window left; a window not given one prints with its own.
    void setPrinter(Printer &printer) { m_printer = &printer; }
    Printer &printer() { return *m_printer; }

protected:
    // `quit` is the exit procedure of the exit command.
    ViewWindow(const QColor &background, std::function<void()> quit, QWidget *parent);

    // The controls both views share, from the window's table; then the focus in the picture
    // and the two commands both views handle alike.
    void takeControls(const BuiltControls &built);

    // 相関関係を検定する, 相関関係の検定: opens the test window over this one.
    void Command2_Click();
    // 終了: the exit procedure.
    void Command4_Click();

    // The four boxes as typed; xxmax is given, since one view has a box of its own kind there.
    RangeTexts rangeTexts(const QString &xmax) const;

    // Draws a page under the document name and hands it to the printer, or writes it into
    // `pdfPath` where one is given (PDF として保存…): a page sent to a queue is a note that goes
    // away by itself under Command5 (「…に送りました。」, then 「…で印刷しました。」 when the
    // queue has printed it), anything else a message box, also a job the queue gives up later.
    void print(const QString &documentName, const QString &pdfPath,
               const std::function<void(Surface &)> &draw);

    QWidget *Shape1 = nullptr;
    QLineEdit *xxmin = nullptr;
    QLineEdit *yymax = nullptr;
    QLineEdit *yymin = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command5 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command4 = nullptr;
    PictureBox *Picture1 = nullptr;

private:
    Printer m_ownPrinter;
    Printer *m_printer = &m_ownPrinter;
    bool m_printing = false;
};

} // namespace soukan
