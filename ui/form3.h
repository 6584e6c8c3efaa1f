// The scatter diagram window: the ranges of both axes, the diagram on screen and on paper, and
// the way to the test.
#pragma once

#include "ui/designed_window.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace soukan {

class PictureBox;
struct RangeTexts;

class Form3 : public DesignedWindow<QDialog>
{
    Q_OBJECT
public:
    // `quit` is the exit procedure of the exit command.
    explicit Form3(std::function<void()> quit, QWidget *parent = nullptr);

private:
    void buildControls();

    // 相関図を描く: draws the diagram in the picture box afresh.
    void Command1_Click();
    // A click in the picture box draws the diagram afresh, as Command1 does.
    void Picture1_Click();
    // 相関図印刷: prints the diagram with its axes, unless it would have no points.
    void Command5_Click();
    // 相関関係の検定: opens the test window over this one.
    void Command2_Click();
    // 終了: the exit procedure.
    void Command4_Click();

    RangeTexts rangeTexts() const;
    void drawOnWindow();

    QLabel *label5 = nullptr;
    QWidget *Shape1 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label1 = nullptr; // Label1(0), the one element of its control array
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QPlainTextEdit *xxmax = nullptr;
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
