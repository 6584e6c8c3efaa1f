// The Japanese texts that the windows show for errors a user can cause, and the one way to show
// them.
#pragma once

#include "data/axis_range.h"
#include "data/paste.h"
#include "data/text_file.h"
#include "data/work_file.h"
#include "draw/print_result.h"
#include "views/correlation_table.h"
#include "views/report.h"
#include "views/scatter_diagram.h"

#include <QString>

class QWidget;

namespace soukan {

// What the window was doing with the file; it decides the first sentence of the message.
enum class FileAction
{
    Read,          // loading the grid from a file
    WriteWorkFile, // handing the grid to a view through the work file
    Append,        // saving the grid to a data file
    OpenFolder,    // opening a folder in the directory list
    SaveImage,     // saving a view as an image file
};

// Why the file could not be used, as a short phrase without a full stop.
QString fileErrorReason(const FileError &error, FileAction action);

// The file (or folder) and the reason, for example
// 「ファイル「/home/a/data.txt」を読み込めませんでした。\nファイルが見つかりません。」
QString fileErrorMessage(const FileError &error, FileAction action);

// The name the user sees for a grid box: 「DATA3 のχ」 for Text1(4), 「DATA3 のｙ」 for Text1(5).
QString gridBoxName(int index);

// The same name by pair (from 1) and axis.
QString pairAxisName(int pair, Axis axis);

// A failed write of the grid: a character that the file cannot hold names its box, anything
// else is a file message.
QString gridWriteErrorMessage(const FileError &error, FileAction action);

// Why the work file does not give a data set, for example
// 「DATA3 のｙの値「abc」は数値として読めません。」
QString pairReadErrorMessage(const PairReadError &error);

// Why the scatter diagram has no points, without what was left undrawn.
QString diagramProblemMessage(const DiagramProblem &problem);

// Why the correlation table has no counts, without what was left undrawn.
QString tableProblemMessage(const TableProblem &problem);

// Why the test window writes no report; a work file that gives no data set sends the user back
// to the data entry window.
QString reportProblemMessage(const ReportProblem &problem);

// What became of a print: 「「相関図」をプリンター「…」で印刷しました。」,
// 「「相関図」をPDFファイルに 保存しました。…」 after the reason it did not go to a printer, or
// 「「相関図」を印刷できませんで した。…」 with why.
QString printResultMessage(const PrintResult &result);

// A file longer than the grid: nothing from `firstLineLeftOut` (from 0) on was loaded.
QString tooManyLinesMessage(const QString &path, int firstLineLeftOut);

// How a view names its range boxes and what it computes from them: 最大目盛, 最小目盛 and 目盛 in
// the scatter diagram, 最大値, 最小値 and 階級 in the correlation table.
struct RangeWords
{
    QString max;
    QString min;
    QString labels;
};

// A range whose labels cannot be computed finitely, for example
// 「χの最大目盛と最小目盛の差が大きすぎて、\n目盛を計算できません。…」
QString rangeFaultMessage(const AxisFault &fault, const RangeWords &words);

// 終了 could not reset the work file; `dataRemain` says whether the file still holds a data
// set, which the next start shows in the grid again.
QString quitResetFailureMessage(const FileError &error, bool dataRemain);

// A spreadsheet paste that the grid cannot take; nothing was pasted.
QString pasteErrorMessage(PasteError error);

// A paste longer than the grid below the box: the rows that fit were pasted.
QString pasteRowsLeftOutMessage(int rows);

// More than one file dropped onto the window: it loads one data file at a time.
QString droppedFilesMessage(int files);

// Shows the text in a modal message box over the parent's window, showing the window first if
// it is not shown yet, and returns when the user has closed it. Every error of the windows goes
// through here.
void showMessage(QWidget *parent, const QString &text);

// Shows the text as a note below the widget that goes away by itself: news that asks for no
// answer, such as a page handed to the printer.
void showPassingNote(QWidget *anchor, const QString &text);

} // namespace soukan
