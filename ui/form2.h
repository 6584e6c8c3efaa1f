// The correlation table window: the ranges of both axes, the 5 x 5 table on screen and on paper,
// and the way to the test.
#pragma once

#include "stats/frequency_table.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace soukan {

class DrawingSurface;
class PictureBox;

class Form2 : public QDialog
{
    Q_OBJECT
public:
    // `quit` is the exit procedure of the exit command.
    explicit Form2(std::function<void()> quit, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class Medium
    {
        Window,
        Printer
    };

    void buildControls();
    void setUpTabOrder();

    void Command1_Click();
    void Command2_Click();
    void Command4_Click();
    void Command5_Click();

    // Draws the table on the surface; gives the message that stopped it before the counts.
    std::optional<QString> drawTable(DrawingSurface &surface, Medium medium);
    // Reads the work file and counts its pairs into m_table; gives why it could not.
    std::optional<QString> countTable(const XRange &x, const YRangeResult &y);

    std::function<void()> m_quit;
    FrequencyTable m_table;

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
