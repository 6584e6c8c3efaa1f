// The test result window: the r-test of the work file's pairs as a report and a verdict picture.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace soukan {

class PictureBox;
struct CorrelationTestResult;
enum class RTestVerdict;

class Form4 : public QDialog
{
    Q_OBJECT
public:
    explicit Form4(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls();
    void setUpTabOrder();

    void Command1_Click();

    // Continues below whatever an earlier click wrote, with the settings that it left.
    void writeReport(const CorrelationTestResult &result);
    // The box of the store whose picture goes with the verdict.
    PictureBox *verdictStore(RTestVerdict verdict) const;

    QLabel *Label1 = nullptr;
    QPushButton *Command1 = nullptr;
    PictureBox *Picture1 = nullptr;
    PictureBox *Picture2 = nullptr;
    PictureBox *Picture3 = nullptr;
    PictureBox *Picture4 = nullptr;
    PictureBox *Picture5 = nullptr;
};

} // namespace soukan
