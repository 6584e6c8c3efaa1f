// What the scatter diagram and correlation table windows share: the range boxes, the picture, the
// four commands and the way to the test.
#pragma once

#include "ui/designed_window.h"
#include "ui/window_builder.h"
#include "views/view_input.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

namespace soukan {

class DrawingSurface;
class PictureBox;

class ViewWindow : public DesignedWindow<QDialog>
{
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

    // Draws a page under the document name and hands it to the printer: a page printed is a
    // note that goes away by itself under Command5, anything else a message box.
    void print(const QString &documentName, const std::function<void(DrawingSurface &)> &draw);

    QWidget *Shape1 = nullptr;
    QLineEdit *xxmin = nullptr;
    QLineEdit *yymax = nullptr;
    QLineEdit *yymin = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command5 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command4 = nullptr;
    PictureBox *Picture1 = nullptr;
};

} // namespace soukan
