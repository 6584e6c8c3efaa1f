// The data entry window: the grid of 60 pairs, data files, and the way to the two views.
#pragma once

#include "data/text_file.h"
#include "draw/printer_page.h"
#include "ui/data_file_dialogs.h"
#include "ui/designed_window.h"

#include <QString>
#include <QVector>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;

namespace soukan {

class DirListBox;
class DriveListBox;
class FileListBox;
class GridEditing;
enum class FileAction;

class Form1 : public DesignedWindow<QWidget>
{
    Q_OBJECT
public:
    // `quit` is the exit procedure of the exit command; the views get the same one.
    explicit Form1(std::function<void()> quit, QWidget *parent = nullptr);

    // Loads a data file into the grid as データ読み込み does, messages included; the path's
    // bytes as the file system holds them. True when the grid was filled.
    bool loadDataFile(const std::string &path);

    // The application's printer, given to both views as they open.
    Printer &printer() { return m_printer; }

    // The dialogs of 「ファイルを開く…」 and 「CSV として書き出す…」; tests answer them here.
    void setFileDialogs(FileDialog open, FileDialog writeCsv)
    {
        m_openDialog = std::move(open);
        m_csvDialog = std::move(writeCsv);
    }

private:
    enum class MissingFile
    {
        Report,
        Ignore
    };

    // The controls of the window's table, looked up by their designed names.
    void buildControls();

    // At start-up: the grid from the work file, when there is one.
    void Form1_Load();
    // 相関図と相関検定: hands the grid to the work file and opens the scatter diagram window.
    void Command1_Click();
    // 終了: the exit procedure.
    void Command2_Click();
    // 相関表と相関検定: hands the grid to the work file and opens the correlation table window.
    void Command3_Click();
    // データ新規入力: empties the grid and the file name.
    void Command4_Click();
    // データ読み込み: fills the grid from the named file in Dir1's folder.
    void Command5_Click();
    // データ保存: appends the grid's data set to the named file in Dir1's folder.
    void Command6_Click();
    // A drive chosen in Drive1: Dir1 moves to its root, or both stay where they were.
    void Drive1_Change();
    // A folder opened in Dir1: File1 lists its files.
    void Dir1_Change();

    bool fillGridFromFile(const std::string &path, MissingFile missing = MissingFile::Report);
    bool writeGridToWorkFile();
    void appendGridToDataFile();
    QString dataFilePath() const;
    // The data file's path, or nothing once the user has been told that no name was typed.
    std::optional<std::string> namedDataFile(FileAction action);
    void clearGrid();

    // A file dropped from the file manager: Dir1 and File1 go to its folder, txtTargetFile gets
    // its name, and it loads as データ読み込み loads.
    void loadDroppedFile(const std::string &path);
    // File1 lists a file just written or the folder as it is now.
    void refreshFileList();

    // The window's own menu beside the designed controls: 元に戻す (also Ctrl+Z where no box
    // takes it), ファイルを開く…, CSV として書き出す….
    void addDataActions();
    // ファイルを開く…: a file chosen in the platform's dialog loads as a dropped one.
    void openFileByDialog();
    // CSV として書き出す…: the data set as a two-column CSV file chosen in the dialog.
    void exportCsvByDialog();

    // The grid's data set: the boxes from Text1(0) up to the first empty one.
    std::vector<std::string> gridLines() const;

    // Each view is modal over this window, made afresh and gone once closed.
    void openScatterWindow();
    void openTableWindow();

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

    Printer m_printer;
    GridEditing *m_editing = nullptr;
    QAction *m_undo = nullptr;
    FileDialog m_openDialog = askDataFileToOpen;
    FileDialog m_csvDialog = askCsvFileToWrite;
};

} // namespace soukan
