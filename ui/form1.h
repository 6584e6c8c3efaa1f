// The data entry window: the grid of 60 pairs, data files, and the way to the two views.
#pragma once

#include "data/grid.h"
#include "data/text_file.h"

#include <QString>
#include <QVector>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace soukan {

class DirListBox;
class DriveListBox;
class FileListBox;

class Form1 : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kGridBoxes = static_cast<int>(soukan::kGridBoxes);

    // `quit` is the exit procedure of the exit command; the views get the same one.
    explicit Form1(std::function<void()> quit, QWidget *parent = nullptr);

    // Loads a data file into the grid as データ読み込み does, messages included.
    void loadDataFile(const QString &path);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    enum class MissingFile
    {
        Report,
        Ignore
    };

    void buildControls();
    void setUpTabOrder();

    void Form1_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Drive1_Change();
    void Dir1_Change();

    void fillGridFromFile(const QString &path, MissingFile missing = MissingFile::Report);
    bool writeGridToWorkFile();
    void appendGridToDataFile();
    QString dataFilePath();
    void clearGrid();

    // The grid's data set: the boxes from Text1(0) up to the first empty one.
    std::vector<std::string> gridLines() const;

    // Each view is modal over this window, made afresh and gone once closed.
    void openScatterWindow();
    void openTableWindow();

    std::function<void()> m_quit;
    QString m_dataFilePath;

    QWidget *Shape1 = nullptr;
    QWidget *Shape2 = nullptr;
    QWidget *Shape3 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label7 = nullptr;
    QVector<QLabel *> Label5;
    QVector<QLabel *> Label6;
    QVector<QLineEdit *> Text1;
    QLineEdit *txtTargetFile = nullptr;
    DriveListBox *Drive1 = nullptr;
    DirListBox *Dir1 = nullptr;
    FileListBox *File1 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command5 = nullptr;
    QPushButton *Command6 = nullptr;
};

} // namespace soukan
