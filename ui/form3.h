// The scatter diagram window: the ranges of both axes, the diagram on screen and on paper, and
// the way to the test.
#pragma once

#include "ui/view_window.h"

#include <functional>

class QLabel;
class QPlainTextEdit;

namespace soukan {

class RegressionOverlay;

class Form3 : public ViewWindow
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
    // 相関図印刷: prints the diagram with its axes, unless it would have no points; into `pdf`
    // where given.
    void Command5_Click(const QString &pdf = QString());

    void drawOnWindow();

    QLabel *label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label1 = nullptr; // Label1(0), the one element of its control array
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QPlainTextEdit *xxmax = nullptr;

    // 回帰直線を表示 in the diagram's context menu.
    RegressionOverlay *m_regression = nullptr;
};

} // namespace soukan
