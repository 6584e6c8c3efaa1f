// Every message names what the user can act on: the file, the folder or the grid box.
#include "views/messages.h"

#include "data/file_names.h"

#include "views/overloaded.h"

#include "data/grid.h"
#include "data/pair_set.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <initializer_list>
#include <vector>

namespace soukan {
namespace {

// Held as int, like the box indices and line numbers that are tested against it or printed beside
// it, so no comparison here mixes signed and unsigned values.
constexpr int kBoxes = static_cast<int>(kGridBoxes);
constexpr int kMaxPairs = PairSet::kMaxPairs;

// The sentence with %1 … %9 replaced by the texts, in one pass: a file name holding "%2" stays
// as it is.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> texts)
{
    // The vector gives access by index, which an initializer_list lacks. Its elements are views,
    // so the texts must outlive the call; temporaries such as number(...) written inside the
    // braces do, as they last until the caller's full expression ends.
    const std::vector<std::string_view> args(texts);
    std::string out;
    out.reserve(pattern.size() + 64);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A placeholder is one digit from 1 to 9, so "%12" is the first text followed by "2". The
        // length test keeps a "%" at the very end from reading past the pattern; that "%", like
        // "%0", is copied as it stands.
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(pattern[i + 1] - '1');
            // A placeholder without a matching text is not dropped: the "%" is copied here and its
            // digit in the next round, so "%3" with two texts stays visible as "%3".
            if (n < args.size()) {
                out += args[n];
                // Skips the digit; the loop's own step then moves past it. The inserted text goes
                // straight to the output and is never scanned again.
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// Takes long long so that both int values and byte or character counts, which callers cast from
// unsigned types, go through one function.
std::string number(long long value)
{
    return std::to_string(value);
}

std::string axisName(Axis axis)
{
    // χ (U+03C7) and full-width ｙ (U+FF59), as the labels of the range boxes show them.
    return axis == Axis::X ? "χ" : "ｙ";
}

// The system's reason in Japanese: strerror speaks English whatever the user's language.
std::string systemReason(int error)
{
    // The phrases carry no full stop, because fileErrorMessage and quitResetFailureMessage add it.
    // Some errno names share a value on Linux, such as EAGAIN and EWOULDBLOCK, and a second case
    // with the same value does not compile.
    switch (error) {
    case ELOOP:
        return "リンクが多すぎるか、循環しています";
    case ENAMETOOLONG:
        return "ファイル名が長すぎます";
    case EMFILE:
    case ENFILE:
        return "開いているファイルが多すぎます";
    case EIO:
        return "ディスクなどの装置で読み書きのエラーが起きました";
    case EBUSY:
    case ETXTBSY:
        return "ファイルがほかのプログラムで使われています";
    case EFBIG:
    case EOVERFLOW:
        return "ファイルが大きすぎます";
    case ENXIO:
    case ENODEV:
        return "装置が見つかりません";
    case EAGAIN:
        return "ファイルが一時的に使えません。しばらくしてからやり直してください";
    case ENOMEM:
        return "メモリーが足りません";
    case EEXIST:
        return "同じ名前のものがすでにあります";
    case EXDEV:
        return "別のディスクへは移せません";
    case EINVAL:
        return "ファイル名か操作が正しくありません";
    case EILSEQ:
        return "ファイル名に使えない文字があります";
    case ESTALE:
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ECONNRESET:
    case ENOLINK:
        return "ネットワーク上のファイルに届きません";
    case EINTR:
        return "読み書きが中断されました";
    case ENOTEMPTY:
        return "フォルダーが空ではありません";
    case EOPNOTSUPP:
        return "このファイルシステムではできない操作です";
    case EBADF:
    case EFAULT:
        return "プログラムの内部のエラーです";
    // Zero means that no system error was recorded, so there is no number worth showing. Without
    // this case the default would print error number 0.
    case 0:
        return "原因のわからないエラーです";
    default:
        return fill("システムのエラーです（エラー番号 %1）", {number(error)});
    }
}

// What could not be done with the file or folder 「%1」.
std::string_view failedSentence(FileAction action)
{
    // Without a default, a compiler that warns about unhandled enumerators can point out a new
    // FileAction. The folder case leaves the switch so that the function ends in a return on every
    // path.
    switch (action) {
    case FileAction::Read:
        return "ファイル「%1」を読み込めませんでした。";
    case FileAction::WriteWorkFile:
        return "作業ファイル「%1」に書き込めませんでした。";
    case FileAction::Append:
        return "ファイル「%1」に保存できませんでした。";
    case FileAction::SaveImage:
        return "画像ファイル「%1」を保存できませんでした。";
    case FileAction::ExportCsv:
        return "CSV ファイル「%1」を書き出せませんでした。";
    case FileAction::OpenFolder:
        break;
    }
    return "フォルダー「%1」を開けませんでした。";
}

// The y range is held in single precision, like the y values of the pairs.
constexpr std::string_view kSingleLimitSentence =
    "絶対値が 3.402823E+38 以下の値を入力してください。";

// The length of UTF-8 text in UTF-16 code units, as a text box counts characters; a byte that
// starts no sequence counts as one.
std::size_t utf16Length(std::string_view text, std::size_t *cut = nullptr, std::size_t limit = 0)
{
    // Works in two ways: without cut it measures the whole text and ignores limit; with cut it
    // stops before the first character that would exceed limit and stores that character's byte
    // offset.
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t bytes = 1;
        // The lead byte alone gives the length: "a" takes 1 byte, "χ" 2, "１" 3 and an emoji 4.
        // Continuation bytes are not checked, and a stray one (0x80 to 0xBF) advances by a single
        // byte.
        if (lead >= 0xF0)
            bytes = 4;
        else if (lead >= 0xE0)
            bytes = 3;
        else if (lead >= 0xC0)
            bytes = 2;
        // A sequence broken off at the end of the text is shortened to the bytes that are left, so
        // i never passes the end and the offset stays valid for substr.
        bytes = std::min(bytes, text.size() - i);
        // A four-byte character lies above U+FFFF and needs a surrogate pair in UTF-16, hence two
        // units; shorter sequences need one.
        const std::size_t width = bytes == 4 ? 2 : 1;
        // Tested before adding, so no character is split. With a limit of 40 and 39 units counted,
        // an emoji would make 41, and the cut falls in front of it.
        if (cut && units + width > limit) {
            *cut = i;
            return units;
        }
        units += width;
        i += bytes;
    }
    if (cut)
        *cut = text.size();
    return units;
}

// A quoted value is cut, so that a huge line neither floods the message box nor takes
// seconds to lay out.
std::string quoted(const std::string &text)
{
    constexpr std::size_t kShown = 40;
    // The full length is measured first because the note reports it; the second pass then finds
    // where to cut. The limit counts UTF-16 units but substr needs bytes, so the two numbers
    // cannot be exchanged: 40 full-width digits are 120 bytes.
    const std::size_t length = utf16Length(text);
    if (length <= kShown)
        return text;
    std::size_t cut = 0;
    utf16Length(text, &cut, kShown);
    // A value of 100 half-width digits becomes its first 40, then "…（100 文字）". The number is the
    // length of the whole value, not of the part left out.
    return text.substr(0, cut) + fill("…（%1 文字）", {number(static_cast<long long>(length))});
}

// The character that a file cannot hold, as the user can find it: shown in 「」 where it can be
// seen, by its code and a name where it cannot (a no-break space looks like a space).
std::string refusedCharacter(char32_t c)
{
    // Zero gives neither a character to show nor a code to look up, so the phrase stays general.
    if (c == 0)
        return "ファイルに書けない文字（絵文字など）";
    // Sixteen bytes are enough: "U+", at most eight hexadecimal digits and the terminating zero
    // make 11. Short codes are padded to four digits, so 0xE9 gives "U+00E9".
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    const bool invisible = c < 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD ||
                           (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
                           (c >= 0x205F && c <= 0x206F) || c == 0xFEFF ||
                           (c >= 0xE0000 && c <= 0xE0FFF);
    // Must come before the test of invisible, whose range 0x7F to 0xA0 includes this character; in
    // the other order it would lose its name.
    if (c == 0xA0)
        return fill("ファイルに書けない文字（%1 ノーブレークスペース）", {code});
    if (invisible)
        return fill("ファイルに書けない見えない文字（%1）", {code});
    // Encodes the character as UTF-8. Each branch writes the lead byte and the middle bytes, and
    // the last six bits, common to all lengths, follow after the branches. For U+00E9 the lead
    // byte is 0xC0 | 3 = 0xC3 and the last is 0x80 | 0x29 = 0xA9.
    std::string shown;
    if (c < 0x800) {
        shown += static_cast<char>(0xC0 | c >> 6);
    } else if (c < 0x10000) {
        shown += static_cast<char>(0xE0 | c >> 12);
        shown += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    } else {
        shown += static_cast<char>(0xF0 | c >> 18);
        shown += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        shown += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    }
    shown += static_cast<char>(0x80 | (c & 0x3F));
    return fill("ファイルに書けない文字「%1」（%2）", {shown, code});
}

// A cell formatted by a spreadsheet (「1,234.5」, 「1 234」, 「1'234」) separates digits from
// digits; typing half-width digits is not what it lacks.
bool hasDigitSeparator(std::string_view text)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // The first and last characters are left out because a separator needs a neighbour on both
    // sides. Writing i + 1 < size() instead of i < size() - 1 avoids an unsigned wrap on empty
    // text. "1,234" matches; "1, 234" does not, as neither the comma nor the space has digits on
    // both sides.
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        const char c = text[i];
        if ((c == ',' || c == ' ' || c == '\'') && isDigit(text[i - 1]) && isDigit(text[i + 1]))
            return true;
    }
    return false;
}

constexpr std::string_view kSeparatorHint =
    "桁区切りの「,」や空白は使えません。「1234.5」のように区切らずに入力してください。";

// Workbooks are no text files; their program saves the sheet as one.
bool isWorkbookName(std::string_view path)
{
    // Suffixes must be written in lower case, since only the letters of the path are folded. The
    // comparison covers the whole end of the name, so ".xls" does not match "a.xlsx", and the
    // longer form needs its own entry.
    for (std::string_view suffix : {".xlsx", ".xls", ".ods", ".xlsm", ".numbers"}) {
        // Without this test the subtraction below would wrap for a short path, and substr would
        // throw std::out_of_range.
        if (path.size() < suffix.size())
            continue;
        const std::string_view end = path.substr(path.size() - suffix.size());
        bool same = true;
        for (std::size_t i = 0; i < suffix.size(); ++i) {
            // Folds ASCII capitals only, by adding 32 ("X" is 88, "x" is 120), and so does not
            // depend on the locale. Bytes of multibyte characters stay unchanged.
            const char c = end[i] >= 'A' && end[i] <= 'Z' ? static_cast<char>(end[i] + 32) : end[i];
            same = same && c == suffix[i];
        }
        if (same)
            return true;
    }
    return false;
}

} // namespace

// The result is put inside other sentences, so it must not end in a full stop. Kinds that need no
// system error number return from the switch; FileErrorKind::Other leaves it and is explained by
// systemReason.
std::string fileErrorReason(const FileError &error, FileAction action)
{
    switch (error.kind) {
    case FileErrorKind::EmptyName:
        return "ファイル名が入力されていません";
    case FileErrorKind::NotFound:
        // The same missing path means different things: for reading, the file itself; for the four
        // writing actions, which can create their file, the folder that should hold it.
        switch (action) {
        case FileAction::Read:
            return "ファイルが見つかりません";
        case FileAction::OpenFolder:
            return "フォルダーが見つかりません";
        case FileAction::WriteWorkFile:
        case FileAction::Append:
        case FileAction::SaveImage:
        case FileAction::ExportCsv:
            return "保存先のフォルダーが見つかりません";
        }
        break;
    case FileErrorKind::IsDirectory:
        return "ファイルではなくフォルダーです";
    case FileErrorKind::PermissionDenied:
        return "アクセスが許可されていません";
    case FileErrorKind::NotADirectory:
        if (action == FileAction::OpenFolder)
            return "フォルダーではありません";
        return "パスの途中にフォルダーではないものがあります";
    case FileErrorKind::DiskFull:
        return "ディスクの空き容量がありません";
    case FileErrorKind::NotAFile:
        return "普通のファイルではありません（装置やパイプなど）";
    case FileErrorKind::NotRepresentable:
        return fill("%1 行目に、%2があります",
                    {number(error.line + 1), refusedCharacter(error.character)});
    case FileErrorKind::NotText:
        return "Shift_JIS（CP932）や UTF-8 のテキストファイルではありません";
    case FileErrorKind::LineTooLong:
        return fill("%1 行目が長すぎます（1 行は %2 バイトまでです）",
                    {number(error.line + 1), number(static_cast<long long>(error.lineLimit))});
    case FileErrorKind::MixedLayout:
        return fill("%1 行目の形式がその前の行と違います。表の行は、どれも同じ区切り"
                    "（コンマ、セミコロンまたはタブ）で χ とｙの列を分けてください",
                    {number(error.line + 1)});
    case FileErrorKind::BrokenLink:
        return "行き先のないリンクです";
    case FileErrorKind::EncodingUnknown:
        return "ファイルを最後まで読めないため、文字コード（Shift_JIS、UTF-8、UTF-16）を決められ"
               "ません。\n文字コードが混ざらないように、別のファイル名で保存してください";
    case FileErrorKind::Other:
        break;
    }
    return systemReason(error.systemError);
}

std::string fileErrorMessage(const FileError &error, FileAction action)
{
    // Without a name there is nothing to put into the quoted place of failedSentence, so this
    // message stands alone, whatever the action, and gets none of the additions below.
    if (error.kind == FileErrorKind::EmptyName)
        return "ファイル名が入力されていません。\n"
               "「ファイル名：」の欄にファイル名を入力してください。";
    std::string message = fill(failedSentence(action), {shownPath(error.path)}) + "\n" +
                          fileErrorReason(error, action) + "。";
    // This sentence and the next promise that the old contents survive a failure. Code that
    // appends, saves images or exports CSV has to keep to that, or the text must change with it.
    if (action == FileAction::Append)
        message += "\nファイルにあったデータはそのままです。";
    if (action == FileAction::SaveImage || action == FileAction::ExportCsv)
        message += "\n同じ名前のファイルがあった場合、そのファイルはそのままです。";
    // The advice depends on the kind as well as the name: a workbook that fails for another
    // reason, such as missing permission, gets only that reason.
    if (error.kind == FileErrorKind::NotText && isWorkbookName(error.path))
        message += "\n表計算ソフトの「名前を付けて保存」で「CSV」形式を選んで保存し、"
                   "その CSV ファイルを読み込んでください。";
    return message;
}

std::string pairAxisName(int pair, Axis axis)
{
    return "DATA" + number(pair) + " の" + axisName(axis);
}

std::string gridBoxName(int index)
{
    // Boxes come in pairs, χ at even and ｙ at odd indices: box 0 is χ of DATA1, and box 7 gives 7
    // / 2 + 1 = 4, so ｙ of DATA4. The index must not be negative.
    return pairAxisName(index / 2 + 1, index % 2 == 0 ? Axis::X : Axis::Y);
}

// The range test on error.line comes before gridBoxName, so only an existing box is named. A
// refused character on a line outside the grid falls back to the file message, which gives the
// line number instead.
std::string gridWriteErrorMessage(const FileError &error, FileAction action)
{
    // The grid writes its boxes from Text1(0) on without gaps, so line i is box i.
    if (error.kind != FileErrorKind::NotRepresentable || error.line < 0 || error.line >= kBoxes)
        return fileErrorMessage(error, action);
    return fill("%1に、%2があります。\n"
                "ファイル「%3」は変更していません。\n"
                "その文字を消してから、もう一度実行してください。",
                {gridBoxName(error.line), refusedCharacter(error.character), error.path});
}

std::string pairReadErrorMessage(const PairReadError &error)
{
    const std::string name = pairAxisName(error.pair, error.axis);
    const std::string text = quoted(error.text);
    constexpr std::string_view halfWidth =
        "数値は半角の数字で入力してください（全角の「１２．５」などは読めません）。";
    switch (error.kind) {
    case PairReadError::Kind::FileUnreadable:
        return fileErrorMessage(error.file, FileAction::Read);
    case PairReadError::Kind::NotANumber:
        if (text.empty())
            return name + "の値が空です。";
        // The separator test reads the full error.text, not the shortened copy, so a separator
        // behind the cut still selects the right hint.
        return fill(
            "%1の値「%2」は数値として読めません。\n%3",
            {name, text,
             hasDigitSeparator(error.text) ? std::string(kSeparatorHint) : std::string(halfWidth)});
    case PairReadError::Kind::OutOfRange:
        return fill("%1の値「%2」は大きすぎて扱えません。", {name, text});
    case PairReadError::Kind::MissingY:
        return name + "の値がありません。";
    case PairReadError::Kind::TooManyPairs:
        // Names the limit and the first pair beyond it, both from kMaxPairs, so the message
        // follows a change of the grid size.
        return fill("データが %1 組を超えています。DATA%2 からは扱えません。",
                    {number(kMaxPairs), number(kMaxPairs + 1)});
    }
    return name;
}

namespace {

// One message per axis at fault, x first.
std::string rangeFaultsMessage(const RangeLabelFaults &faults, const RangeWords &words)
{
    std::string texts;
    // The order of this list puts x before y. An axis without a fault is skipped, and the line
    // break is added only between two messages, so a single fault gives no empty line.
    for (const auto &fault : {faults.x, faults.y}) {
        if (!fault)
            continue;
        if (!texts.empty())
            texts += '\n';
        texts += rangeFaultMessage(*fault, words);
    }
    return texts;
}

} // namespace

std::string diagramProblemMessage(const DiagramProblem &problem)
{
    // std::visit needs a handler for each alternative and one common return type. A new kind of
    // problem therefore does not compile until it has a lambda here that returns std::string.
    return std::visit(
        Overloaded{
            [](const YRangeTooLarge &tooLarge) {
                return fill("ｙの%1の値が大きすぎて扱えません。%2",
                            {tooLarge.box == RangeBox::YMax ? "最大目盛" : "最小目盛",
                             kSingleLimitSentence});
            },
            [](const PairReadError &error) { return pairReadErrorMessage(error); },
            [](const SameRange &same) {
                // Both returns of this lambda must have the same type, hence the explicit
                // std::string. If only one axis is at fault, x is tested and ｙ is named otherwise,
                // so at least one flag has to be set.
                if (same.x && same.y)
                    return std::string("χとｙのどちらも、最大目盛と最小目盛が同じ値です。"
                                       "それぞれ異なる値を入力してください。");
                return axisName(same.x ? Axis::X : Axis::Y) +
                       "の最大目盛と最小目盛が同じ値です。異なる値を入力してください。";
            },
            [](const RangeLabelFaults &faults) {
                return rangeFaultsMessage(faults, {"最大目盛", "最小目盛", "目盛"});
            },
        },
        problem);
}

std::string diagramNotDrawnNote(bool xLabels, bool yLabels)
{
    // The flags say which labels were drawn, so false means missing. The points are missing in all
    // four cases. The leading line break lets the window append the note directly to the problem
    // text.
    if (!xLabels && !yLabels)
        return "\nχとｙの目盛と点は描いていません。";
    if (!xLabels)
        return "\nχの目盛と点は描いていません。";
    if (!yLabels)
        return "\nｙの目盛と点は描いていません。";
    return "\n点は描いていません。";
}

std::string diagramNotPrintedNote()
{
    return "\n相関図は印刷していません。";
}

std::string tableProblemMessage(const TableProblem &problem)
{
    return std::visit(Overloaded{
                          [](const YRangeTooLarge &tooLarge) {
                              // Unlike the message of the diagram, this one quotes the text of the
                              // box as well as naming it.
                              const bool max = tooLarge.box == RangeBox::YMax;
                              return fill(
                                  "ｙの%1「%2」は大きすぎて扱えません。%3",
                                  {max ? "最大値" : "最小値", tooLarge.text, kSingleLimitSentence});
                          },
                          [](const PairReadError &error) { return pairReadErrorMessage(error); },
                          [](const RangeLabelFaults &faults) {
                              return rangeFaultsMessage(faults, {"最大値", "最小値", "階級"});
                          },
                      },
                      problem);
}

std::string tableNotCountedNote()
{
    return "\n相関表の度数は表示していません。";
}

std::string tableNotPrintedNote()
{
    return "\n相関表は印刷していません。";
}

std::string reportProblemMessage(const ReportProblem &problem)
{
    return std::visit(
        Overloaded{
            // The work file is written by the data entry window, so that is where the data are
            // put right.
            [](const PairReadError &error) {
                return pairReadErrorMessage(error) +
                       "\nこの画面を閉じてデータ入力画面に戻り、データを直してから、"
                       "もう一度検定してください。";
            },
            [](UndefinedReason reason) -> std::string {
                // The explicit return type of this lambda turns the literals into std::string, the
                // type that std::visit also gets from the other handler. The empty result after
                // the switch is reached only by a value outside the enumeration.
                switch (reason) {
                case UndefinedReason::TooFewPairs:
                    return "データが2組以上必要です。\n"
                           "データ入力画面で2組以上のデータを入力してください。";
                case UndefinedReason::XConstant:
                    return "χの値がすべて同じため、相関係数を計算できません。\n"
                           "データ入力画面で、χに2通り以上の値を入力してください。";
                case UndefinedReason::YConstant:
                    return "ｙの値がすべて同じため、相関係数を計算できません。\n"
                           "データ入力画面で、ｙに2通り以上の値を入力してください。";
                }
                return {};
            },
        },
        problem);
}

std::string tooManyLinesMessage(std::string_view path, int firstLineLeftOut)
{
    // Short lines broken after whole phrases: the box would wrap a long one anywhere.
    return fill("ファイル「%1」のデータは\n表に入りきりません。\n"
                "表に入るのは %2 組（%3 個の値）までなので、\n"
                "%4 行目からは読み込んでいません。",
                {shownPath(path), number(kMaxPairs), number(kBoxes), number(firstLineLeftOut + 1)});
}

std::string rangeFaultMessage(const AxisFault &fault, const RangeWords &words)
{
    const bool x = fault.box == RangeBox::XMax || fault.box == RangeBox::XMin;
    // A view of a literal, which lives as long as the program. A view of the std::string returned
    // by axisName would dangle after this statement.
    const std::string_view axis = x ? "χ" : "ｙ";
    // Only this fault concerns a single box, so only here does the choice between maximum and
    // minimum matter. For the difference below, fault.box merely tells the axis.
    if (fault.fault == RangeFault::ValueTooLarge) {
        const bool max = fault.box == RangeBox::XMax || fault.box == RangeBox::YMax;
        // Beyond the double range, as a y value beyond the single range is.
        return fill("%1の%2の値が大きすぎて扱えません。\n"
                    "絶対値が 1.79769313486232E+308 以下の値を\n入力してください。",
                    {axis, max ? words.max : words.min});
    }
    return fill("%1の%2と%3の差が大きすぎて、\n%4を計算できません。\n"
                "差が小さくなるように入力してください。",
                {axis, words.max, words.min, words.labels});
}

std::string quitResetFailureMessage(const FileError &error, bool dataRemain)
{
    // Ends with a line break so that either sentence about the next start can follow directly.
    std::string text = fill("作業ファイル「%1」を空にできませんでした。\n%2。\n",
                            {error.path, fileErrorReason(error, FileAction::WriteWorkFile)});
    // Returns early, so the advice about a folder holding the work file's name is given only when
    // no data remain.
    if (dataRemain)
        return text + "次に起動したとき、このデータがもう一度表に入ります。";
    text += "次に起動したときは、空の表で始まります。";
    // The views need the work file: they cannot open while a folder holds its name.
    if (error.kind == FileErrorKind::IsDirectory)
        text += "\nそのフォルダーの名前を変えるか移動するまで、\n"
                "相関図と相関表は開けません。";
    return text;
}

namespace {

// Empty when a PDF was asked for: the user chose the file, so no reason is given.
std::string detourSentence(const PrintResult &result)
{
    switch (result.detour) {
    case PrintResult::Detour::None:
    case PrintResult::Detour::PdfAsked:
        break;
    case PrintResult::Detour::NoPrinter:
        return "プリンターが見つかりません。";
    case PrintResult::Detour::QueueStopped:
        return fill("プリンター「%1」は停止しています。", {result.printerName});
    case PrintResult::Detour::QueueRejecting:
        return fill("プリンター「%1」は印刷を受け付けていません。", {result.printerName});
    case PrintResult::Detour::JobRefused:
        return fill("プリンター「%1」に送れませんでした。", {result.printerName});
    case PrintResult::Detour::NoAnswer:
        // Without a printer name the sentence would quote an empty name, so the printing system is
        // named as the one that does not answer.
        if (result.printerName.empty())
            return "印刷システム（CUPS）が応答しません。";
        return fill("プリンター「%1」が応答しません。", {result.printerName});
    case PrintResult::Detour::JobCanceled:
        return fill("プリンター「%1」で印刷が取り消されました。", {result.printerName});
    case PrintResult::Detour::JobAborted:
        return fill("プリンター「%1」で印刷が中止されました。", {result.printerName});
    case PrintResult::Detour::JobStopped:
        return fill("プリンター「%1」が停止したため、印刷を取り消しました。", {result.printerName});
    }
    return {};
}

std::string failureSentence(const PrintResult &result)
{
    // None gives an empty text, which joinLines leaves out, so callers need not test for it.
    switch (result.failure) {
    case PrintResult::Failure::None:
        break;
    case PrintResult::Failure::NoPage:
        return "印刷するページがありません。";
    case PrintResult::Failure::PageNotMade:
        return "ページを作れませんでした。";
    case PrintResult::Failure::PdfNotWritten:
        return fill("PDFファイル「%1」を書けませんでした。", {result.filePath});
    case PrintResult::Failure::PdfNotCreated:
        return fill("PDFファイル「%1」を作成できませんでした。", {result.filePath});
    }
    return {};
}

// The non-empty lines, one below the other.
std::string joinLines(std::initializer_list<std::string> lines)
{
    std::string text;
    // Breaks are put only between non-empty parts, so the result has no blank line from a missing
    // part and none at the end. A part may itself contain line breaks.
    for (const std::string &line : lines) {
        if (line.empty())
            continue;
        if (!text.empty())
            text += '\n';
        text += line;
    }
    return text;
}

} // namespace

std::string printResultMessage(const PrintResult &result)
{
    const std::string name =
        "「" + (result.documentName.empty() ? std::string("印刷") : result.documentName) + "」";
    // Printed and Sent ignore detour and failure. For a saved PDF the detour comes first, as the
    // reason for what follows; for a failure the failed document comes first, then the detour and
    // the cause.
    switch (result.kind) {
    case PrintResult::Kind::Printed:
        return fill("%1をプリンター「%2」で印刷しました。", {name, result.printerName});
    case PrintResult::Kind::Sent:
        return fill("%1をプリンター「%2」に送りました。", {name, result.printerName});
    case PrintResult::Kind::SavedAsPdf:
        return joinLines(
            {detourSentence(result),
             fill("%1をPDFファイルに保存しました。\n保存先：%2", {name, result.filePath})});
    case PrintResult::Kind::Failed:
        break;
    }
    return joinLines({fill("%1を印刷できませんでした。", {name}), detourSentence(result),
                      failureSentence(result)});
}

std::string pasteErrorMessage(PasteError error)
{
    switch (error) {
    case PasteError::TooManyColumns:
        return "貼り付ける表の列が多すぎます。\n"
               "χとｙの 2 列までを選んでコピーしてください。何も貼り付けていません。";
    case PasteError::SecondColumnIntoY:
        return "ｙの欄に 2 列は貼り付けられません。何も貼り付けていません。\n"
               "χとｙの 2 列を貼り付けるときは、χの欄を選んでください。";
    }
    return {};
}

std::string pasteRowsLeftOutMessage(int rows)
{
    return fill("表に入るのは DATA%1 までです。\n"
                "入りきらなかった %2 行は貼り付けていません。",
                {number(kMaxPairs), number(rows)});
}

std::string pasteEndsDataSetMessage(int box)
{
    // An empty ｙ still leaves its χ in the data set, as a last x without its y.
    const int firstLeftOut = box / 2 + 1 + box % 2;
    // For box 4, the χ of DATA3, the first row left out is 4 / 2 + 1 + 0 = 3. For box 5, its ｙ, it
    // is 2 + 1 + 1 = 4, because DATA3 still counts with its χ.
    return fill("貼り付けた表で、%1が空です。データはこの欄の前で終わります。\n"
                "DATA%2 から後の行はデータに入らず、相関図、相関表、検定にも、\n"
                "「データ全体をコピー」にも使われません。\n"
                "その行も使うときは、空の欄に値を入れてください。",
                {gridBoxName(box), number(firstLeftOut)});
}

std::string boxTextCutMessage(int boxes)
{
    // The limit fills %1 in two places, for bytes and for half-width characters, which is the same
    // number because each of these takes one byte.
    const std::string limit = number(static_cast<long long>(kGridLineBytes));
    if (boxes <= 1)
        return fill("1 つの欄に入るのは %1 バイト（半角で %1 文字）までです。\n"
                    "入りきらなかった部分は入れていません。",
                    {limit});
    return fill("1 つの欄に入るのは %1 バイト（半角で %1 文字）までです。\n"
                "%2 個の欄で、入りきらなかった部分は入れていません。",
                {limit, number(boxes)});
}

std::string droppedFilesMessage(int files)
{
    return fill("%1 個のファイルがドロップされました。\n"
                "データファイルは 1 つずつドロップしてください。",
                {number(files)});
}

MessageKind printResultKind(const PrintResult &result)
{
    // Both conditions are needed: a PDF that was asked for can still fail, and a PDF saved after
    // any other detour is not what the user chose.
    return result.kind == PrintResult::Kind::SavedAsPdf &&
                   result.detour == PrintResult::Detour::PdfAsked
               ? MessageKind::Information
               : MessageKind::Warning;
}

std::string clipboardBlockedMessage(ClipboardUse use)
{
    // Ends with a line break, since each case adds what happened to the data as the next line.
    const std::string refused = "ブラウザーがクリップボードを使わせませんでした。\n";
    switch (use) {
    case ClipboardUse::CopyData:
        return refused + "データはコピーしていません。入力したデータはそのまま残っています。";
    case ClipboardUse::CopyImage:
        return refused + "画像はコピーしていません。「画像として保存…」で保存できます。";
    case ClipboardUse::Paste:
        return refused + "何も貼り付けていません。欄を選んで Ctrl+V で貼り付けてください。";
    }
    return refused;
}

std::string browserPrintNote(std::string_view documentName)
{
    return "「" + std::string(documentName) +
           "」を印刷のダイアログに渡しました。\n"
           "PDF ファイルにするときは、ダイアログの送信先で「PDF に保存」を選んでください。";
}

std::string unshownFileNameMessage(std::string_view path)
{
    // The breaks are shown as marks: in the message they would start lines of their own.
    std::string shown;
    // Going byte by byte does not damage UTF-8, because the bytes of multibyte characters are
    // never equal to CR or LF. A CR LF pair gives two marks.
    for (const char c : shownPath(path)) {
        if (c == '\r' || c == '\n')
            shown += "⏎";
        else
            shown += c;
    }
    return fill("ファイル「%1」を読み込みました。\n"
                "このファイル名には改行が含まれているため、「ファイル名：」の欄に表示できません。\n"
                "保存するときは、「ファイル名：」の欄に名前を入力してください。",
                {shown});
}

std::string messageTitle()
{
    return "相関図と相関表";
}

} // namespace soukan
