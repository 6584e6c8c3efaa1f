// The correlation table window: the ranges of both axes, the 5 x 5 table on screen and on paper,
// and the way to the test.
#pragma once

#include "ui/view_window.h"

#include <functional>

class QLabel;
class QLineEdit;

namespace soukan {

class Form2 : public ViewWindow
{
    Q_OBJECT
public:
    // `quit` is the exit procedure of the exit command.
    explicit Form2(std::function<void()> quit, QWidget *parent = nullptr);

private:
    void buildControls();

    // 相関表を表示する: draws the table in the picture box afresh.
    void Command1_Click();
    // 相関表を印刷: prints the table, unless it would have no counts; into `pdf` where given.
    void Command5_Click(const QString &pdf = QString());

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLineEdit *xxmax = nullptr;
};

} // namespace soukan
