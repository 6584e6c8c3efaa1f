// The Japanese texts that the windows show for errors a user can cause, and the one way to show
// them.
#pragma once

#include "data/text_file.h"
#include "data/work_file.h"
#include "ui/correlation_table.h"
#include "ui/scatter_diagram.h"
#include "ui/test_report.h"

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

// A file longer than the grid: nothing from `firstLineLeftOut` (from 0) on was loaded.
QString tooManyLinesMessage(const QString &path, int firstLineLeftOut);

// Shows the text in a modal message box over the parent's window and returns when the user
// has closed it. Every error of the windows goes through here.
void showMessage(QWidget *parent, const QString &text);

// Shows the text as a note below the widget that goes away by itself: news that asks for no
// answer, such as a page handed to the printer.
void showPassingNote(QWidget *anchor, const QString &text);

} // namespace soukan
