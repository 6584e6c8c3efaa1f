// The test result window: the r-test of the work file's pairs as a report and a verdict picture.
#pragma once

#include "ui/designed_window.h"

#include <QDialog>

class QAction;
class QLabel;
class QPushButton;

namespace soukan {

class ExactTestDetails;
class PictureBox;
enum class RTestVerdict;

class Form4 : public DesignedWindow<QDialog>
{
    Q_OBJECT
public:
    explicit Form4(QWidget *parent = nullptr);

private:
    void buildControls();

    // 計算開始: tests the work file's pairs and writes the report below whatever an earlier
    // click wrote, with the verdict's picture beside it.
    void Command1_Click();
    // The box of the store whose picture goes with the verdict.
    PictureBox *verdictStore(RTestVerdict verdict) const;

    QLabel *Label1 = nullptr;
    QPushButton *Command1 = nullptr;
    PictureBox *Picture1 = nullptr;
    PictureBox *Picture2 = nullptr;
    PictureBox *Picture3 = nullptr;
    PictureBox *Picture4 = nullptr;
    PictureBox *Picture5 = nullptr;

    // 詳しい結果… in the report's context menu and its window.
    ExactTestDetails *m_details = nullptr;
    // 結果をテキストでコピー in the same menu, once there is a report.
    QAction *m_copyText = nullptr;
};

} // namespace soukan
