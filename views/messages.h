// The Japanese texts that the windows show for errors a user can cause and for what became of a
// print, as UTF-8; the windows show them (ui/message_box).
#pragma once

#include "data/axis_range.h"
#include "data/grid.h"
#include "data/paste.h"
#include "data/text_file.h"
#include "data/work_file.h"
#include "views/correlation_table.h"
#include "views/print_result.h"
#include "views/report.h"
#include "views/scatter_diagram.h"

#include <string>
#include <string_view>

namespace soukan {

// What the window was doing with the file; it decides the first sentence of the message.
enum class FileAction
{
    Read,          // loading the grid from a file
    WriteWorkFile, // handing the grid to a view through the work file
    Append,        // saving the grid to a data file
    OpenFolder,    // opening a folder in the directory list
    SaveImage,     // saving a view as an image file
    ExportCsv,     // writing the grid's data set as a CSV file
};

// Why the file could not be used, as a short phrase without a full stop.
std::string fileErrorReason(const FileError &error, FileAction action);

// The file (or folder) and the reason, for example
// 「ファイル「/home/a/data.txt」を読み込めませんでした。\nファイルが見つかりません。」
std::string fileErrorMessage(const FileError &error, FileAction action);

// The name the user sees for a grid box: 「DATA3 のχ」 for Text1(4), 「DATA3 のｙ」 for Text1(5).
std::string gridBoxName(int index);

// The same name by pair (from 1) and axis.
std::string pairAxisName(int pair, Axis axis);

// A failed write of the grid: a character that the file cannot hold names its box, anything
// else is a file message.
std::string gridWriteErrorMessage(const FileError &error, FileAction action);

// Why the work file does not give a data set, for example
// 「DATA3 のｙの値「abc」は数値として読めません。」
std::string pairReadErrorMessage(const PairReadError &error);

// Why the scatter diagram has no points, without what was left undrawn.
std::string diagramProblemMessage(const DiagramProblem &problem);

// What a drawing of the scatter diagram with a problem left out, as the line the window adds
// below the problem: 「\n点は描いていません。」 and the like.
std::string diagramNotDrawnNote(bool xLabels, bool yLabels);

// The line the scatter diagram adds when it prints nothing.
std::string diagramNotPrintedNote();

// Why the correlation table has no counts, without what was left undrawn.
std::string tableProblemMessage(const TableProblem &problem);

// The lines the correlation table adds below a problem: nothing counted, nothing printed.
std::string tableNotCountedNote();
std::string tableNotPrintedNote();

// Why the test window writes no report; a work file that gives no data set sends the user back
// to the data entry window.
std::string reportProblemMessage(const ReportProblem &problem);

// What became of a print: 「「相関図」をプリンター「…」で印刷しました。」,
// 「「相関図」をPDFファイルに保存しました。…」 after the reason it did not go to a printer, or
// 「「相関図」を印刷できませんでした。…」 with why.
std::string printResultMessage(const PrintResult &result);

// How a message box presents a text: news of what went as asked, or a warning.
enum class MessageKind
{
    Information,
    Warning,
};

// A PDF saved where the user asked (「PDF として保存…」) is news; a print that went to a file
// instead of a printer, or failed, warns.
MessageKind printResultKind(const PrintResult &result);

// A file longer than the grid: nothing from `firstLineLeftOut` (from 0) on was loaded.
std::string tooManyLinesMessage(std::string_view path, int firstLineLeftOut);

// How a view names its range boxes and what it computes from them: 最大目盛, 最小目盛 and 目盛 in
// the scatter diagram, 最大値, 最小値 and 階級 in the correlation table.
struct RangeWords
{
    std::string max;
    std::string min;
    std::string labels;
};

// A range whose labels cannot be computed finitely, for example
// 「χの最大目盛と最小目盛の差が大きすぎて、\n目盛を計算できません。…」
std::string rangeFaultMessage(const AxisFault &fault, const RangeWords &words);

// 終了 could not reset the work file; `dataRemain` says whether the file still holds a data
// set, which the next start shows in the grid again.
std::string quitResetFailureMessage(const FileError &error, bool dataRemain);

// A spreadsheet paste that the grid cannot take; nothing was pasted.
std::string pasteErrorMessage(PasteError error);

// A paste longer than the grid below the box: the rows that fit were pasted.
std::string pasteRowsLeftOutMessage(int rows);

// A paste left the grid box `box` empty with text after it: the data set ends there (the rule
// is data/paste's dataSetEndInPaste), so the rows after it are no part of the data.
std::string pasteEndsDataSetMessage(int box);

// Text longer than a grid box holds (kGridLineBytes) was cut there, in `boxes` boxes.
std::string boxTextCutMessage(int boxes);

// More than one file dropped onto the window: it loads one data file at a time.
std::string droppedFilesMessage(int files);

// What the browser edition wanted of the clipboard when the browser refused it.
enum class ClipboardUse
{
    CopyData,  // 「データ全体をコピー」
    CopyImage, // 「画像をコピー」
    Paste,     // 「貼り付け」 from the menu
};

// The browser refused the clipboard; nothing on screen changed.
std::string clipboardBlockedMessage(ClipboardUse use);

// A page handed to the browser's print dialog, which prints it or saves it as a PDF file: the
// browser does not say which, so the note says where each is chosen.
std::string browserPrintNote(std::string_view documentName);

// A dropped file was loaded whose name holds a line break, which the one-line ファイル名 box
// cannot show; the box was emptied so that no save goes to another file.
std::string unshownFileNameMessage(std::string_view path);

// The title of a message box over a window without a title of its own.
std::string messageTitle();

} // namespace soukan
