// The wording of every message, pinned once: the window tests compare against these functions.
#include "views/messages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

using namespace soukan;

namespace {

// One row of a wording table, and the shape all the tables below share. Each row carries a label,
// the text a message function returned and the literal text it must equal. The message functions
// run while googletest expands the tables, so ReadAsWritten only compares two finished strings. A
// row is therefore added by writing the call and its full expected text, with no new test body.
struct NamedCase
{
    // Not owned: the rows pass string literals, which live for the whole run. A pointer into a
    // temporary string would dangle by the time the test prints it.
    const char *name;
    // Already computed when the row is built, so an exception or crash in a message function shows
    // up while the tests are being registered, not under this row's name.
    std::string actual;
    std::string expected;
};

// Googletest finds this by argument-dependent lookup, so it must stay in the same namespace as
// NamedCase. Without it a failing parameter would be printed as a dump of the object's raw bytes;
// with it the report shows the row's label, for example "Text1(60)".
void PrintTo(const NamedCase &c, std::ostream *out)
{
    *out << c.name;
}

// Holds no state; it only ties the one TEST_P to the tables. Each table needs its own
// instantiation prefix, since the prefix is part of the test names. SpreadsheetHints stands after
// the closing brace of the unnamed namespace and still reaches this class, kHalfWidth and
// pairError, because names of an unnamed namespace are visible in the scope around it.
class Messages : public testing::TestWithParam<NamedCase>
{
};

// Runs once for each row of each table that instantiates Messages.
TEST_P(Messages, ReadAsWritten)
{
    // The whole string is compared byte by byte, so line breaks, full-width punctuation and a
    // missing final newline count as much as the words.
    EXPECT_EQ(GetParam().actual, GetParam().expected);
}

// Runs the real reader on the lines of a work file and hands back its error, so a row checks the
// reported position and the wording together. Lines alternate between χ and ｙ: {"1", "2", "3",
// "4", "5", "abc"} puts "abc" at index 5, which is the ｙ of DATA3.
PairReadError pairError(const std::vector<std::string> &lines)
{
    const PairReadResult result = pairsFromLines(lines);
    // If the reader accepts the lines there is no error to return. The default error then goes to
    // the message function, so the row is judged on its wording instead of stopping on an empty
    // optional.
    return result.error.value_or(PairReadError{});
}

// Builds the outcome of a print job by hand, so the wording is tested without a printer or a PDF.
// Kind says how the job ended, detour why it left the normal way and failure what went wrong; the
// rows combine them freely, as nothing here checks that they fit together.
PrintResult printed(PrintResult::Kind kind, PrintResult::Detour detour,
                    PrintResult::Failure failure, std::string name = "相関図")
{
    PrintResult r;
    r.kind = kind;
    r.detour = detour;
    r.failure = failure;
    r.documentName = std::move(name);
    // Filled in even for outcomes that have no printer. The NoPrinter rows thereby also show that
    // the name stays out of a message it does not belong in.
    r.printerName = "Office";
    // Also set when nothing was saved: the Printed and Sent rows expect no path in their text.
    // kSaved and kNotCreated repeat this path literally, so the three must change together.
    r.filePath = "/home/a/相関図_20260101-120000.pdf";
    return r;
}

// Second line of the message for a value that is no number. It does not follow every such value:
// "1,234.5" and "12 345" get a hint about digit separators instead, while "abc,", with no digits
// around its comma, keeps this one.
const std::string kHalfWidth =
    "数値は半角の数字で入力してください（全角の「１２．５」などは読めません）。";
// Contains the default document name of printed(), so it fits only rows that leave that argument
// out. A detour's reason is put in front of it, which is why it starts a sentence of its own.
const std::string kSaved =
    "「相関図」をPDFファイルに保存しました。\n保存先：/home/a/相関図_20260101-120000.pdf";
// Ends in a line break because the reason for the failure follows directly. It too holds the
// default document name; the row with an empty name has to spell out its text, where 「印刷」 takes
// the name's place.
const std::string kFailed = "「相関図」を印刷できませんでした。\n";
// Comes last in a failure message, after the reason why a PDF was tried in the first place.
const std::string kNotCreated =
    "PDFファイル「/home/a/相関図_20260101-120000.pdf」を作成できませんでした。";
// Starts with a line break because it is appended to a complete pair error such as the one ending
// in kHalfWidth, which has none at its end.
const std::string kGoBack = "\nこの画面を閉じてデータ入力画面に戻り、データを直してから、"
                            "もう一度検定してください。";

using Kind = PrintResult::Kind;
using Detour = PrintResult::Detour;
using Failure = PrintResult::Failure;

// Needed for full-width text: the fill constructor of std::string repeats a single char, while "ａ"
// takes three bytes in UTF-8. A count of zero or less gives an empty string.
std::string repeat(const std::string &text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// Boxes count through the pairs, χ at even and ｙ at odd indexes, and the pair number is index / 2
// + 1: 5 gives DATA3 ｙ, 60 gives DATA31 χ, and 119 is the last box, DATA60 ｙ. The axis letters are
// written as escapes to pin the exact code points, the Greek chi and the full-width y, which are
// easily mistaken for similar letters.
INSTANTIATE_TEST_SUITE_P(GridBoxNames, Messages,
                         testing::Values(NamedCase{"Text1(0)", gridBoxName(0), "DATA1 の\u03C7"},
                                         NamedCase{"Text1(5)", gridBoxName(5), "DATA3 の\uFF59"},
                                         NamedCase{"Text1(60)", gridBoxName(60), "DATA31 の\u03C7"},
                                         NamedCase{"Text1(119)", gridBoxName(119),
                                                   "DATA60 の\uFF59"}));

// An empty line and a line of blanks are different errors: only the first is called empty, the
// second is quoted as unreadable. Nine lines leave the fifth pair without its ｙ, and 122 lines
// make 61 pairs, one more than the grid takes. "1e39" is a valid number but exceeds the largest
// single-precision value, about 3.4e38. A long value is quoted up to 40 characters, followed by
// its full length; the 50 full-width letters would give a different cut and count if bytes were
// counted.
INSTANTIATE_TEST_SUITE_P(
    PairReadErrors, Messages,
    testing::Values(
        NamedCase{"letters", pairReadErrorMessage(pairError({"1", "2", "3", "4", "5", "abc"})),
                  "DATA3 のｙの値「abc」は数値として読めません。\n" + kHalfWidth},
        NamedCase{"blanks only", pairReadErrorMessage(pairError({"  ", "2"})),
                  "DATA1 のχの値「  」は数値として読めません。\n" + kHalfWidth},
        NamedCase{"empty line", pairReadErrorMessage(pairError({"1", ""})),
                  "DATA1 のｙの値が空です。"},
        NamedCase{"beyond the single range", pairReadErrorMessage(pairError({"1e39", "2"})),
                  "DATA1 のχの値「1e39」は大きすぎて扱えません。"},
        NamedCase{"missing last y",
                  pairReadErrorMessage(pairError({"1", "2", "3", "4", "5", "6", "7", "8", "9"})),
                  "DATA5 のｙの値がありません。"},
        NamedCase{"more than 60 pairs",
                  pairReadErrorMessage(pairError(std::vector<std::string>(122, "1"))),
                  "データが 60 組を超えています。DATA61 からは扱えません。"},
        NamedCase{"a huge non-number is quoted in part",
                  pairReadErrorMessage(pairError({"1", std::string(5000, 'x')})),
                  "DATA1 のｙの値「" + std::string(40, 'x') +
                      "…（5000 文字）」は数値として読めません。\n" + kHalfWidth},
        NamedCase{"a quote is cut by characters, not bytes",
                  pairReadErrorMessage(pairError({"1", repeat("ａ", 50)})),
                  "DATA1 のｙの値「" + repeat("ａ", 40) +
                      "…（50 文字）」は数値として読めません。\n" + kHalfWidth},
        NamedCase{
            "no work file",
            pairReadErrorMessage(PairReadError{PairReadError::Kind::FileUnreadable,
                                               0,
                                               Axis::X,
                                               {},
                                               {FileErrorKind::NotFound, "sagyoFile.txt"}}),
            "ファイル「sagyoFile.txt」を読み込めませんでした。\nファイルが見つかりません。"}));

INSTANTIATE_TEST_SUITE_P(
    FileMessages, Messages,
    testing::Values(
        NamedCase{"not text", fileErrorMessage({FileErrorKind::NotText, "d.txt"}, FileAction::Read),
                  "ファイル「d.txt」を読み込めませんでした。\n"
                  "Shift_JIS（CP932）や UTF-8 のテキストファイルではありません。"},
        NamedCase{
            "line too long",
            fileErrorMessage({FileErrorKind::LineTooLong, "d.txt", 4, 0, 65536}, FileAction::Read),
            "ファイル「d.txt」を読み込めませんでした。\n"
            "5 行目が長すぎます（1 行は 65536 バイトまでです）。"},
        NamedCase{"layouts mixed",
                  fileErrorMessage({FileErrorKind::MixedLayout, "d.txt", 2}, FileAction::Read),
                  "ファイル「d.txt」を読み込めませんでした。\n"
                  "3 行目の形式がその前の行と違います。表の行は、どれも同じ区切り"
                  "（コンマ、セミコロンまたはタブ）で χ とｙの列を分けてください。"},
        NamedCase{"no name typed",
                  fileErrorMessage({FileErrorKind::EmptyName, {}, -1, 0, 0}, FileAction::Append),
                  "ファイル名が入力されていません。\n"
                  "「ファイル名：」の欄にファイル名を入力してください。"},
        NamedCase{"save keeps the file",
                  fileErrorMessage({FileErrorKind::DiskFull, "/m/d.txt"}, FileAction::Append),
                  "ファイル「/m/d.txt」に保存できませんでした。\nディスクの空き容量がありません。\n"
                  "ファイルにあったデータはそのままです。"},
        NamedCase{
            "an append whose encoding cannot be known",
            fileErrorMessage({FileErrorKind::EncodingUnknown, "/m/d.txt"}, FileAction::Append),
            "ファイル「/m/d.txt」に保存できませんでした。\n"
            "ファイルを最後まで読めないため、文字コード（Shift_JIS、UTF-8、UTF-16）を決められ"
            "ません。\n文字コードが混ざらないように、別のファイル名で保存してください。\n"
            "ファイルにあったデータはそのままです。"},
        NamedCase{"an image keeps what stood there",
                  fileErrorMessage({FileErrorKind::NotAFile, "/dev/full"}, FileAction::SaveImage),
                  "画像ファイル「/dev/full」を保存できませんでした。\n"
                  "普通のファイルではありません（装置やパイプなど）。\n"
                  "同じ名前のファイルがあった場合、そのファイルはそのままです。"},
        NamedCase{"a folder that cannot be opened",
                  fileErrorMessage({FileErrorKind::NotADirectory, "/a/b"}, FileAction::OpenFolder),
                  "フォルダー「/a/b」を開けませんでした。\nフォルダーではありません。"},
        NamedCase{
            "a dropped name with a line break", unshownFileNameMessage("/a/x\ny.txt"),
            "ファイル「/a/x⏎y.txt」を読み込みました。\n"
            "このファイル名には改行が含まれているため、「ファイル名：」の欄に表示できません。\n"
            "保存するときは、「ファイル名：」の欄に名前を入力してください。"},
        NamedCase{
            "a file name in CP932 is shown decoded",
            fileErrorMessage({FileErrorKind::NotText, "/a/\x90\x67\x92\xB7.txt"}, FileAction::Read),
            "ファイル「/a/身長.txt」を読み込めませんでした。\n"
            "Shift_JIS（CP932）や UTF-8 のテキストファイルではありません。"},
        NamedCase{"a box the file cannot hold",
                  gridWriteErrorMessage({FileErrorKind::NotRepresentable, "sagyoFile.txt", 5},
                                        FileAction::WriteWorkFile),
                  "DATA3 のｙに、ファイルに書けない文字（絵文字など）があります。\n"
                  "ファイル「sagyoFile.txt」は変更していません。\n"
                  "その文字を消してから、もう一度実行してください。"},
        NamedCase{"the character named",
                  gridWriteErrorMessage({FileErrorKind::NotRepresentable, "sagyoFile.txt", 0, 0, 0,
                                         U'\U0001F600'},
                                        FileAction::WriteWorkFile),
                  "DATA1 のχに、ファイルに書けない文字「\U0001F600」（U+1F600）があります。\n"
                  "ファイル「sagyoFile.txt」は変更していません。\n"
                  "その文字を消してから、もう一度実行してください。"},
        NamedCase{"a no-break space named, not shown",
                  fileErrorMessage({FileErrorKind::NotRepresentable, "d.txt", 1, 0, 0, 0xA0},
                                   FileAction::Append),
                  "ファイル「d.txt」に保存できませんでした。\n"
                  "2 行目に、ファイルに書けない文字（U+00A0 ノーブレークスペース）があります。\n"
                  "ファイルにあったデータはそのままです。"},
        NamedCase{"an invisible character named",
                  fileErrorMessage({FileErrorKind::NotRepresentable, "d.txt", 0, 0, 0, 0x200B},
                                   FileAction::Append),
                  "ファイル「d.txt」に保存できませんでした。\n"
                  "1 行目に、ファイルに書けない見えない文字（U+200B）があります。\n"
                  "ファイルにあったデータはそのままです。"},
        NamedCase{
            "a file name holding %2 stays as it is", tooManyLinesMessage("/a/%2.txt", 120),
            "ファイル「/a/%2.txt」のデータは\n表に入りきりません。\n"
            "表に入るのは 60 組（120 個の値）までなので、\n121 行目からは読み込んでいません。"}));

// Each text is a problem followed by a note on what was left out, as the views join them. The
// flags of diagramNotDrawnNote stand for χ and ｙ, and true keeps that axis out of the note: (true,
// false) names the ｙ scale and the points, (true, true) the points alone. RangeLabelFaults has one
// slot per axis and nullopt adds no text. The χ slot AxisFault{} relies on its defaults to mean a
// too large span at the maximum. The two limits differ because ｙ is held to the single range and χ
// to the double range.
INSTANTIATE_TEST_SUITE_P(
    ViewProblems, Messages,
    testing::Values(
        NamedCase{"diagram: y max beyond the single range",
                  diagramProblemMessage(YRangeTooLarge{RangeBox::YMax, "1e39"}) +
                      diagramNotDrawnNote(true, false),
                  "ｙの最大目盛の値が大きすぎて扱えません。絶対値が 3.402823E+38 "
                  "以下の値を入力してください。\nｙの目盛と点は描いていません。"},
        NamedCase{"diagram: equal x range",
                  diagramProblemMessage(SameRange{true, false}) + diagramNotDrawnNote(true, true),
                  "χの最大目盛と最小目盛が同じ値です。異なる値を入力してください。\n"
                  "点は描いていません。"},
        NamedCase{"diagram: both ranges equal, not printed",
                  diagramProblemMessage(SameRange{true, true}) + diagramNotPrintedNote(),
                  "χとｙのどちらも、最大目盛と最小目盛が同じ値です。それぞれ異なる値を入力"
                  "してください。\n相関図は印刷していません。"},
        NamedCase{"diagram: two spans too large",
                  diagramProblemMessage(RangeLabelFaults{
                      AxisFault{}, AxisFault{RangeFault::SpanTooLarge, RangeBox::YMax}}) +
                      diagramNotDrawnNote(false, false),
                  "χの最大目盛と最小目盛の差が大きすぎて、\n目盛を計算できません。\n"
                  "差が小さくなるように入力してください。\n"
                  "ｙの最大目盛と最小目盛の差が大きすぎて、\n目盛を計算できません。\n"
                  "差が小さくなるように入力してください。\nχとｙの目盛と点は描いていません。"},
        NamedCase{"table: y min beyond the single range",
                  tableProblemMessage(YRangeTooLarge{RangeBox::YMin, "-4e38"}) +
                      tableNotCountedNote(),
                  "ｙの最小値「-4e38」は大きすぎて扱えません。絶対値が 3.402823E+38 "
                  "以下の値を入力してください。\n相関表の度数は表示していません。"},
        NamedCase{"table: x value beyond the double range, not printed",
                  tableProblemMessage(RangeLabelFaults{
                      AxisFault{RangeFault::ValueTooLarge, RangeBox::XMin}, std::nullopt}) +
                      tableNotPrintedNote(),
                  "χの最小値の値が大きすぎて扱えません。\n絶対値が 1.79769313486232E+308 "
                  "以下の値を\n入力してください。\n相関表は印刷していません。"},
        NamedCase{"report: the work file", reportProblemMessage(pairError({"1", "abc"})),
                  "DATA1 のｙの値「abc」は数値として読めません。\n" + kHalfWidth + kGoBack},
        NamedCase{"report: too few pairs", reportProblemMessage(UndefinedReason::TooFewPairs),
                  "データが2組以上必要です。\nデータ入力画面で2組以上のデータを入力してください。"},
        NamedCase{"report: y constant", reportProblemMessage(UndefinedReason::YConstant),
                  "ｙの値がすべて同じため、相関係数を計算できません。\n"
                  "データ入力画面で、ｙに2通り以上の値を入力してください。"}));

// A saved PDF reads as the detour's reason, then kSaved; PdfAsked adds no reason, since the PDF is
// what the user wanted. A failure reads as kFailed, then the detour's reason if there is one, then
// the failure itself. So the row with NoPrinter and PdfNotCreated has three parts, while PdfAsked
// with PdfNotWritten has two.
INSTANTIATE_TEST_SUITE_P(
    PrintResults, Messages,
    testing::Values(
        NamedCase{"printed",
                  printResultMessage(printed(Kind::Printed, Detour::None, Failure::None, "相関表")),
                  "「相関表」をプリンター「Office」で印刷しました。"},
        NamedCase{"saved: a PDF was asked for",
                  printResultMessage(printed(Kind::SavedAsPdf, Detour::PdfAsked, Failure::None)),
                  kSaved},
        NamedCase{"saved: no printer",
                  printResultMessage(printed(Kind::SavedAsPdf, Detour::NoPrinter, Failure::None)),
                  "プリンターが見つかりません。\n" + kSaved},
        NamedCase{
            "saved: queue stopped",
            printResultMessage(printed(Kind::SavedAsPdf, Detour::QueueStopped, Failure::None)),
            "プリンター「Office」は停止しています。\n" + kSaved},
        NamedCase{
            "saved: queue rejects jobs",
            printResultMessage(printed(Kind::SavedAsPdf, Detour::QueueRejecting, Failure::None)),
            "プリンター「Office」は印刷を受け付けていません。\n" + kSaved},
        NamedCase{"saved: job refused",
                  printResultMessage(printed(Kind::SavedAsPdf, Detour::JobRefused, Failure::None)),
                  "プリンター「Office」に送れませんでした。\n" + kSaved},
        NamedCase{"sent, not yet printed",
                  printResultMessage(printed(Kind::Sent, Detour::None, Failure::None, "相関表")),
                  "「相関表」をプリンター「Office」に送りました。"},
        NamedCase{"saved: no scheduler answered", printResultMessage([] {
                      // A lambda called on the spot, because one field has to change after
                      // printed() has filled it and a table row has no room for statements.
                      PrintResult r = printed(Kind::SavedAsPdf, Detour::NoAnswer, Failure::None);
                      // The empty name is what selects the wording: without it the whole printing
                      // system is said not to answer, while the next row, with the same detour and
                      // "Office" kept, blames that printer.
                      r.printerName.clear();
                      return r;
                  }()),
                  "印刷システム（CUPS）が応答しません。\n" + kSaved},
        NamedCase{"saved: the queue did not answer the job",
                  printResultMessage(printed(Kind::SavedAsPdf, Detour::NoAnswer, Failure::None)),
                  "プリンター「Office」が応答しません。\n" + kSaved},
        NamedCase{"saved: job canceled by the queue",
                  printResultMessage(printed(Kind::SavedAsPdf, Detour::JobCanceled, Failure::None)),
                  "プリンター「Office」で印刷が取り消されました。\n" + kSaved},
        NamedCase{"saved: job aborted by the queue",
                  printResultMessage(printed(Kind::SavedAsPdf, Detour::JobAborted, Failure::None)),
                  "プリンター「Office」で印刷が中止されました。\n" + kSaved},
        NamedCase{"saved: queue stopped with the job",
                  printResultMessage(printed(Kind::SavedAsPdf, Detour::JobStopped, Failure::None)),
                  "プリンター「Office」が停止したため、印刷を取り消しました。\n" + kSaved},
        NamedCase{"failed: nothing drawn",
                  printResultMessage(printed(Kind::Failed, Detour::None, Failure::NoPage)),
                  kFailed + "印刷するページがありません。"},
        NamedCase{"failed: page not made",
                  printResultMessage(printed(Kind::Failed, Detour::None, Failure::PageNotMade)),
                  kFailed + "ページを作れませんでした。"},
        NamedCase{
            "failed: the PDF asked for not written",
            printResultMessage(printed(Kind::Failed, Detour::PdfAsked, Failure::PdfNotWritten)),
            kFailed + "PDFファイル「/home/a/相関図_20260101-120000.pdf」を書けませんでした。"},
        NamedCase{
            "failed: no printer, PDF not created",
            printResultMessage(printed(Kind::Failed, Detour::NoPrinter, Failure::PdfNotCreated)),
            kFailed + "プリンターが見つかりません。\n" + kNotCreated},
        NamedCase{
            "failed: job refused, PDF not created",
            printResultMessage(printed(Kind::Failed, Detour::JobRefused, Failure::PdfNotCreated)),
            kFailed + "プリンター「Office」に送れませんでした。\n" + kNotCreated},
        NamedCase{"a document without a name",
                  printResultMessage(printed(Kind::Failed, Detour::None, Failure::NoPage, "")),
                  "「印刷」を印刷できませんでした。\n印刷するページがありません。"}));

// The index given to pasteEndsDataSetMessage is that of the first empty box. With 4, the χ of
// DATA3, the rows are lost from DATA3 on; with 5, the χ of DATA3 still stands before the gap, so
// the loss is counted from DATA4. boxTextCutMessage names the number of boxes only from the plural
// on. The flag of quitResetFailureMessage tells whether the old data are still in the work file:
// true warns that they return at the next start, false announces an empty grid.
INSTANTIATE_TEST_SUITE_P(
    GridAndExit, Messages,
    testing::Values(
        NamedCase{"paste: too many columns", pasteErrorMessage(PasteError::TooManyColumns),
                  "貼り付ける表の列が多すぎます。\n"
                  "χとｙの 2 列までを選んでコピーしてください。何も貼り付けていません。"},
        NamedCase{"paste: rows left out", pasteRowsLeftOutMessage(3),
                  "表に入るのは DATA60 までです。\n入りきらなかった 3 行は貼り付けていません。"},
        NamedCase{"paste: an empty χ ends the data set", pasteEndsDataSetMessage(4),
                  "貼り付けた表で、DATA3 のχが空です。データはこの欄の前で終わります。\n"
                  "DATA3 から後の行はデータに入らず、相関図、相関表、検定にも、\n"
                  "「データ全体をコピー」にも使われません。\n"
                  "その行も使うときは、空の欄に値を入れてください。"},
        NamedCase{"paste: an empty ｙ ends the data set after its χ", pasteEndsDataSetMessage(5),
                  "貼り付けた表で、DATA3 のｙが空です。データはこの欄の前で終わります。\n"
                  "DATA4 から後の行はデータに入らず、相関図、相関表、検定にも、\n"
                  "「データ全体をコピー」にも使われません。\n"
                  "その行も使うときは、空の欄に値を入れてください。"},
        NamedCase{"a box's text cut", boxTextCutMessage(1),
                  "1 つの欄に入るのは 4096 バイト（半角で 4096 文字）までです。\n"
                  "入りきらなかった部分は入れていません。"},
        NamedCase{"texts of several boxes cut", boxTextCutMessage(2),
                  "1 つの欄に入るのは 4096 バイト（半角で 4096 文字）までです。\n"
                  "2 個の欄で、入りきらなかった部分は入れていません。"},
        NamedCase{"two files dropped", droppedFilesMessage(2),
                  "2 個のファイルがドロップされました。\n"
                  "データファイルは 1 つずつドロップしてください。"},
        NamedCase{"exit: a folder in the work file's place",
                  quitResetFailureMessage({FileErrorKind::IsDirectory, "sagyoFile.txt"}, false),
                  "作業ファイル「sagyoFile.txt」を空にできませんでした。\n"
                  "ファイルではなくフォルダーです。\n次に起動したときは、空の表で始まります。\n"
                  "そのフォルダーの名前を変えるか移動するまで、\n相関図と相関表は開けません。"},
        NamedCase{"exit: the data remain",
                  quitResetFailureMessage({FileErrorKind::PermissionDenied, "sagyoFile.txt"}, true),
                  "作業ファイル「sagyoFile.txt」を空にできませんでした。\n"
                  "アクセスが許可されていません。\n"
                  "次に起動したとき、このデータがもう一度表に入ります。"}));

// The browser note claims only that the document was handed to the dialog, not that it was printed
// or saved. The clipboard rows share their first line; the rest depends on the use, saying what
// did not happen and, for images and pasting, which other way remains.
INSTANTIATE_TEST_SUITE_P(
    Browser, Messages,
    testing::Values(
        NamedCase{"print dialog", browserPrintNote("相関図"),
                  "「相関図」を印刷のダイアログに渡しました。\n"
                  "PDF ファイルにするときは、ダイアログの送信先で「PDF に保存」を選んでください。"},
        NamedCase{"clipboard refused: data copy", clipboardBlockedMessage(ClipboardUse::CopyData),
                  "ブラウザーがクリップボードを使わせませんでした。\n"
                  "データはコピーしていません。入力したデータはそのまま残っています。"},
        NamedCase{"clipboard refused: image copy", clipboardBlockedMessage(ClipboardUse::CopyImage),
                  "ブラウザーがクリップボードを使わせませんでした。\n"
                  "画像はコピーしていません。「画像として保存…」で保存できます。"},
        NamedCase{"clipboard refused: paste", clipboardBlockedMessage(ClipboardUse::Paste),
                  "ブラウザーがクリップボードを使わせませんでした。\n"
                  "何も貼り付けていません。欄を選んで Ctrl+V で貼り付けてください。"}));

// The reason is tested apart from the full message, because a message also quotes the file name,
// whose Latin letters would trip the pattern. "data.txt" would match too, so a reason that repeats
// the name fails here.
TEST(SystemReasons, AreJapanese)
{
    // Every errno, so that no English strerror text reaches a Japanese message.
    const std::regex english("[A-Za-z]{3,}");
    // Starts at 1 because 0 means no error; on Linux the errno values end at 133. Numbers without
    // a meaning of their own in that range are tested as well and must also get a Japanese reason.
    for (int error = 1; error < 134; ++error) {
        const FileError file = errorFromErrno(error, "data.txt");
        // The same error can be worded differently by action: NotFound speaks of the file when
        // reading, but of the target folder when exporting a CSV file. One reading and one writing
        // action are therefore tried for each number.
        for (const FileAction action : {FileAction::Read, FileAction::Append}) {
            const std::string reason = fileErrorReason(file, action);
            EXPECT_FALSE(std::regex_search(reason, english)) << reason;
            // Complements the pattern above: it looks for the system's own text whatever its
            // letters, which also covers a process whose locale makes strerror answer in another
            // language.
            EXPECT_EQ(reason.find(std::strerror(error)), std::string::npos) << reason;
        }
    }
    // The loop only proves that a reason is not English, so a vague fallback would pass it. These
    // two pin the exact text for errors that deserve their own, and use the macros since the
    // numbers behind them differ between platforms.
    EXPECT_EQ(fileErrorReason(errorFromErrno(ELOOP, "x"), FileAction::Read),
              "リンクが多すぎるか、循環しています");
    EXPECT_EQ(fileErrorReason(errorFromErrno(ENAMETOOLONG, "x"), FileAction::Append),
              "ファイル名が長すぎます");
}

} // namespace

// What a teacher coming from a spreadsheet meets: a formatted cell, a workbook, a CSV export.
INSTANTIATE_TEST_SUITE_P(
    SpreadsheetHints, Messages,
    testing::Values(
        NamedCase{
            "a thousands separator is no full-width digit",
            pairReadErrorMessage(pairError({"1,234.5", "2"})),
            "DATA1 のχの値「1,234.5」は数値として読めません。\n"
            "桁区切りの「,」や空白は使えません。「1234.5」のように区切らずに入力してください。"},
        NamedCase{
            "a blank between digits", pairReadErrorMessage(pairError({"1", "12 345"})),
            "DATA1 のｙの値「12 345」は数値として読めません。\n"
            "桁区切りの「,」や空白は使えません。「1234.5」のように区切らずに入力してください。"},
        NamedCase{"a comma without digits on both sides keeps the half-width hint",
                  pairReadErrorMessage(pairError({"abc,", "2"})),
                  "DATA1 のχの値「abc,」は数値として読めません。\n" + kHalfWidth},
        NamedCase{"a workbook",
                  fileErrorMessage({FileErrorKind::NotText, "/d/成績.XLSX"}, FileAction::Read),
                  "ファイル「/d/成績.XLSX」を読み込めませんでした。\n"
                  "Shift_JIS（CP932）や UTF-8 のテキストファイルではありません。\n"
                  "表計算ソフトの「名前を付けて保存」で「CSV」形式を選んで保存し、"
                  "その CSV ファイルを読み込んでください。"},
        NamedCase{"an OpenDocument sheet",
                  fileErrorMessage({FileErrorKind::NotText, "a.ods"}, FileAction::Read),
                  "ファイル「a.ods」を読み込めませんでした。\n"
                  "Shift_JIS（CP932）や UTF-8 のテキストファイルではありません。\n"
                  "表計算ソフトの「名前を付けて保存」で「CSV」形式を選んで保存し、"
                  "その CSV ファイルを読み込んでください。"},
        NamedCase{"a CSV file that cannot be written",
                  fileErrorMessage({FileErrorKind::NotFound, "/x/a.csv"}, FileAction::ExportCsv),
                  "CSV ファイル「/x/a.csv」を書き出せませんでした。\n"
                  "保存先のフォルダーが見つかりません。\n"
                  "同じ名前のファイルがあった場合、そのファイルはそのままです。"}));

// Severity has to depend on more than the kind of result: the same SavedAsPdf is plain information
// or a warning, according to whether the user asked for the PDF.
TEST(PrintResultKinds, OnlyAPdfSavedAsAskedIsNews)
{
    using Kind = PrintResult::Kind;
    using Detour = PrintResult::Detour;
    using Failure = PrintResult::Failure;
    EXPECT_EQ(printResultKind(printed(Kind::SavedAsPdf, Detour::PdfAsked, Failure::None)),
              MessageKind::Information);
    // In these cases paper was expected and a file came instead, so the user must notice it
    // although nothing was lost.
    for (const Detour detour : {Detour::NoPrinter, Detour::QueueStopped, Detour::JobRefused})
        EXPECT_EQ(printResultKind(printed(Kind::SavedAsPdf, detour, Failure::None)),
                  MessageKind::Warning);
    // Guards the other direction: having asked for a PDF does not make the result information when
    // the file could not be written.
    EXPECT_EQ(printResultKind(printed(Kind::Failed, Detour::PdfAsked, Failure::PdfNotWritten)),
              MessageKind::Warning);
}
