// The scatter diagram window: the ranges of both axes, the diagram on screen and on paper, and
// the way to the test.
#pragma once

#include "data/axis_range.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace soukan {

class DrawingSurface;
class PictureBox;

class Form3 : public QDialog
{
    Q_OBJECT
public:
    // `quit` is the exit procedure of the exit command.
    explicit Form3(std::function<void()> quit, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The four range boxes as one drawing or print reads them.
    struct Ranges
    {
        XRange x;
        YRangeResult y;
    };

    void buildControls();
    void setUpTabOrder();

    void Command1_Click();
    void Picture1_Click();
    void Command5_Click();
    void Command2_Click();
    void Command4_Click();

    Ranges readRanges() const;
    void drawOnWindow();
    // Grid, labels and points on either medium; gives the message for what kept the points
    // (or the y labels) from being drawn.
    static std::optional<QString> drawDiagram(DrawingSurface &surface, const Ranges &ranges);

    std::function<void()> m_quit;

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
