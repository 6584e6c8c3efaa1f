// The scatter diagram window: the ranges of both axes, the diagram on screen and on paper, and
// the way to the test.
#pragma once

#include "data/axis_range.h"
#include "data/pair_set.h"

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
    void keyPressEvent(QKeyEvent *event) override;

private:
    // What one drawing or print is made from, read from the range boxes and the work file when
    // the command runs.
    struct Diagram
    {
        XRange x;
        YRangeResult y;
        PairSet pairs;
        // Why no point can be drawn (a work file that gives no pairs, a range whose two values
        // are equal, a y range value a single cannot hold); the pairs are empty then.
        std::optional<QString> problem;
        // False when a range value or a label of the axis is not finite: no labels to write.
        bool xLabels = true;
        bool yLabels = true;
    };

    void buildControls();
    void setUpTabOrder();

    void Command1_Click();
    void Picture1_Click();
    void Command5_Click();
    void Command2_Click();
    void Command4_Click();

    Diagram readDiagram() const;
    void drawOnWindow();
    // Grid, labels and points on either medium; the window clears first, the printer page adds
    // the axes.
    static void drawDiagram(DrawingSurface &surface, const Diagram &diagram);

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
