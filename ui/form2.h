// The correlation table window: the ranges of both axes, the 5 x 5 table on screen and on paper,
// and the way to the test.
#pragma once

#include "ui/designed_window.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace soukan {

class PictureBox;
struct RangeTexts;

class Form2 : public DesignedWindow<QDialog>
{
    Q_OBJECT
public:
    // `quit` is the exit procedure of the exit command.
    explicit Form2(std::function<void()> quit, QWidget *parent = nullptr);

private:
    void buildControls();

    // 相関表を表示する: draws the table in the picture box afresh.
    void Command1_Click();
    // 相関関係を検定する: opens the test window over this one.
    void Command2_Click();
    // 終了: the exit procedure.
    void Command4_Click();
    // 相関表を印刷: prints the table, unless it would have no counts.
    void Command5_Click();

    RangeTexts rangeTexts() const;

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QWidget *Shape1 = nullptr;
    QLineEdit *xxmax = nullptr;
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
