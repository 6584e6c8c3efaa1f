// Every message names what the user can act on: the file, the folder or the grid box.
#include "ui/messages.h"

#include "data/grid.h"
#include "data/pair_set.h"

#include <QDir>
#include <QMessageBox>
#include <QToolTip>
#include <QWidget>

#include <cerrno>

namespace soukan {
namespace {

// The grid holds each pair in two boxes, and tooManyLinesMessage prints this number beside
// kMaxPairs as the same capacity counted in values, so the two agree only while kGridBoxes is
// twice kMaxPairs.
constexpr int kBoxes = static_cast<int>(kGridBoxes);
constexpr int kMaxPairs = PairSet::kMaxPairs;

// Joins several lambdas into one visitor for std::visit. The using line puts their call operators
// into one overload set; without it a call would be ambiguous between the bases. It has no
// deduction guide, so `Overloaded{...}` relies on C++20.
template <class... Ts> struct Overloaded : Ts...
{
    using Ts::operator()...;
};

// rangeFaultMessage spells the same two letters itself; a change here has to be made there too, or
// the messages will name the axes differently.
QString axisName(Axis axis)
{
    // χ (U+03C7) and full-width ｙ (U+FF59), as the labels of the range boxes show them.
    return axis == Axis::X ? QStringLiteral("χ") : QStringLiteral("ｙ");
}

// For display only: the bytes are read as UTF-8, and a sequence that is not valid UTF-8 comes out
// as replacement characters, so the result may no longer name the file.
QString pathText(const FileError &error)
{
    return QString::fromStdString(error.path);
}

// The system's reason in Japanese: strerror speaks English whatever the user's language.
QString systemReason(int error)
{
    // The phrases end without a full stop because the callers add 「。」. Errno names that share a
    // number on a platform, such as EAGAIN and EWOULDBLOCK on Linux, cannot both be cases: the
    // switch would not compile.
    switch (error) {
    case ELOOP:
        return QStringLiteral("リンクが多すぎるか、循環しています");
    case ENAMETOOLONG:
        return QStringLiteral("ファイル名が長すぎます");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("開いているファイルが多すぎます");
    case EIO:
        return QStringLiteral("ディスクなどの装置で読み書きのエラーが起きました");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("ファイルがほかのプログラムで使われています");
    case EFBIG:
    case EOVERFLOW:
        return QStringLiteral("ファイルが大きすぎます");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("装置が見つかりません");
    case EAGAIN:
        return QStringLiteral("ファイルが一時的に使えません。しばらくしてからやり直してください");
    case ENOMEM:
        return QStringLiteral("メモリーが足りません");
    case EEXIST:
        return QStringLiteral("同じ名前のものがすでにあります");
    case EXDEV:
        return QStringLiteral("別のディスクへは移せません");
    case EINVAL:
        return QStringLiteral("ファイル名か操作が正しくありません");
    case EILSEQ:
        return QStringLiteral("ファイル名に使えない文字があります");
    case ESTALE:
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ECONNRESET:
    case ENOLINK:
        return QStringLiteral("ネットワーク上のファイルに届きません");
    case EINTR:
        return QStringLiteral("読み書きが中断されました");
    case ENOTEMPTY:
        return QStringLiteral("フォルダーが空ではありません");
    case EOPNOTSUPP:
        return QStringLiteral("このファイルシステムではできない操作です");
    case EBADF:
    case EFAULT:
        return QStringLiteral("プログラムの内部のエラーです");
    // No error number was recorded; without this case the default would show the user a
    // meaningless error number 0.
    case 0:
        return QStringLiteral("原因のわからないエラーです");
    // Keeps the number, so that an unlisted error can still be looked up: 71 gives
    // 「システムのエラーです（エラー番号 71）」.
    default:
        return QStringLiteral("システムのエラーです（エラー番号 %1）").arg(error);
    }
}

// What could not be done with the file or folder 「%1」.
QString failedSentence(FileAction action)
{
    // The sentence is returned with its %1 still open; fileErrorMessage fills in the path.
    switch (action) {
    case FileAction::Read:
        return QStringLiteral("ファイル「%1」を読み込めませんでした。");
    case FileAction::WriteWorkFile:
        return QStringLiteral("作業ファイル「%1」に書き込めませんでした。");
    case FileAction::Append:
        return QStringLiteral("ファイル「%1」に保存できませんでした。");
    case FileAction::SaveImage:
        return QStringLiteral("画像ファイル「%1」を保存できませんでした。");
    // Leaves the switch for the return below it, so every path returns a sentence. With no
    // default, a compiler can warn when a new FileAction is not listed.
    case FileAction::OpenFolder:
        break;
    }
    return QStringLiteral("フォルダー「%1」を開けませんでした。");
}

// The y range is held in single precision, like the y values of the pairs.
QString singleLimitSentence()
{
    // The largest float is about 3.4028235E+38. The figure is cut, not rounded up, so the limit
    // shown is itself a value that a float can hold.
    return QStringLiteral("絶対値が 3.402823E+38 以下の値を入力してください。");
}

// A quoted value is cut, so that a huge line neither floods the message box nor takes
// seconds to lay out.
QString quoted(const QString &text)
{
    constexpr int kShown = 40;
    if (text.size() <= kShown)
        return text;
    // A text of 500 characters becomes its first 40 followed by 「…（500 文字）」; one of exactly 40 is
    // returned whole by the test above.
    return text.left(kShown) + QStringLiteral("…（%1 文字）").arg(text.size());
}

} // namespace

QString fileErrorReason(const FileError &error, FileAction action)
{
    // Cases that return have a phrase of their own; those that break out end in systemReason
    // below. Line numbers in FileError count from 0 and are shown from 1, hence the + 1 in several
    // cases.
    switch (error.kind) {
    case FileErrorKind::EmptyName:
        return QStringLiteral("ファイル名が入力されていません");
    case FileErrorKind::NotFound:
        // What is missing depends on the action: a read misses the file itself, while a save can
        // create its file, so there it is the folder that is not found.
        switch (action) {
        case FileAction::Read:
            return QStringLiteral("ファイルが見つかりません");
        case FileAction::OpenFolder:
            return QStringLiteral("フォルダーが見つかりません");
        case FileAction::WriteWorkFile:
        case FileAction::Append:
        case FileAction::SaveImage:
            return QStringLiteral("保存先のフォルダーが見つかりません");
        }
        break;
    case FileErrorKind::IsDirectory:
        return QStringLiteral("ファイルではなくフォルダーです");
    case FileErrorKind::PermissionDenied:
        return QStringLiteral("アクセスが許可されていません");
    case FileErrorKind::NotADirectory:
        // When a folder is being opened, the path itself is the thing that is not a folder; for a
        // file, it is some part of the path before the name.
        if (action == FileAction::OpenFolder)
            return QStringLiteral("フォルダーではありません");
        return QStringLiteral("パスの途中にフォルダーではないものがあります");
    case FileErrorKind::DiskFull:
        return QStringLiteral("ディスクの空き容量がありません");
    case FileErrorKind::NotAFile:
        return QStringLiteral("普通のファイルではありません（装置やパイプなど）");
    case FileErrorKind::NotRepresentable:
        return QStringLiteral("%1 行目に、ファイルに書けない文字（絵文字など）があります")
            .arg(error.line + 1);
    case FileErrorKind::NotText:
        return QStringLiteral("Shift_JIS（CP932）や UTF-8 のテキストファイルではありません");
    case FileErrorKind::LineTooLong:
        // Chained arg calls fill the lowest place marker first: the line number goes into %1, then
        // the limit into %2. Numbers bring no new markers with them, so chaining does no harm
        // here.
        return QStringLiteral("%1 行目が長すぎます（1 行は %2 バイトまでです）")
            .arg(error.line + 1)
            .arg(error.lineLimit);
    case FileErrorKind::MixedLayout:
        return QStringLiteral(
                   "%1 行目の形式がその前の行と違います。1 行に 1 つの値か、1 行に χ とｙの "
                   "2 つの値（コンマ、セミコロンまたはタブで区切る）のどちらかにそろえてください")
            .arg(error.line + 1);
    case FileErrorKind::BrokenLink:
        return QStringLiteral("行き先のないリンクです");
    case FileErrorKind::TwoColumnFile:
        // Appending writes one value per line, so adding to such a file would give it both
        // layouts, the mix that MixedLayout above reports.
        return QStringLiteral(
            "1 行に χ とｙの 2 つの値を並べたファイルです。1 行に 1 "
            "つの値を追加すると形式が混ざるので、別のファイル名で保存してください");
    case FileErrorKind::Other:
        break;
    }
    return systemReason(error.systemError);
}

QString fileErrorMessage(const FileError &error, FileAction action)
{
    // There is no path to quote, so the usual sentence would show empty brackets; this one points
    // to the input box instead.
    if (error.kind == FileErrorKind::EmptyName)
        return QStringLiteral("ファイル名が入力されていません。\n"
                              "「ファイル名：」の欄にファイル名を入力してください。");
    // The last arg call takes both strings at once on purpose. They are put in together, so a file
    // name containing %2 stays as it is; with two chained calls the reason would be inserted into
    // the name.
    QString message =
        QStringLiteral("%1\n%2。")
            .arg(failedSentence(action).arg(pathText(error)), fileErrorReason(error, action));
    // This sentence and the next are promises about the code that writes: they hold only as long
    // as a failed save leaves the old file untouched.
    if (action == FileAction::Append)
        message += QStringLiteral("\nファイルにあったデータはそのままです。");
    if (action == FileAction::SaveImage)
        message += QStringLiteral("\n同じ名前のファイルがあった場合、そのファイルはそのままです。");
    return message;
}

QString pairAxisName(int pair, Axis axis)
{
    return QStringLiteral("DATA%1 の%2").arg(pair).arg(axisName(axis));
}

QString gridBoxName(int index)
{
    // Boxes run χ, ｙ, χ, ｙ from 0. Index 7 gives 7 / 2 + 1 = 4 and is odd, so it is 「DATA4 のｙ」.
    return pairAxisName(index / 2 + 1, index % 2 == 0 ? Axis::X : Axis::Y);
}

// Only an unwritable character on a line from 0 to kBoxes - 1 can be traced to a box. Any other
// error, or a line outside the grid, gets the ordinary file message, so gridBoxName is not asked
// for a box that does not exist.
QString gridWriteErrorMessage(const FileError &error, FileAction action)
{
    // The grid writes its boxes from Text1(0) on without gaps, so line i is box i.
    if (error.kind != FileErrorKind::NotRepresentable || error.line < 0 || error.line >= kBoxes)
        return fileErrorMessage(error, action);
    // The action is not mentioned here: the user has to correct the box whichever file was being
    // written. The text also promises that the file is unchanged, which the writing code has to
    // keep true.
    return QStringLiteral("%1に、ファイルに書けない文字（絵文字など）があります。\n"
                          "ファイル「%2」は変更していません。\n"
                          "その文字を消してから、もう一度実行してください。")
        .arg(gridBoxName(error.line), pathText(error));
}

QString pairReadErrorMessage(const PairReadError &error)
{
    // Built before the switch because almost all the cases use it; for FileUnreadable the pair and
    // axis are ignored and error.file tells the whole story.
    const QString name = pairAxisName(error.pair, error.axis);
    const QString text = quoted(QString::fromStdString(error.text));
    const QString halfWidth = QStringLiteral(
        "数値は半角の数字で入力してください（全角の「１２．５」などは読めません）。");
    switch (error.kind) {
    case PairReadError::Kind::FileUnreadable:
        return fileErrorMessage(error.file, FileAction::Read);
    case PairReadError::Kind::NotANumber:
        // An empty value gets its own sentence, since quoting it would show only 「」.
        if (text.isEmpty())
            return QStringLiteral("%1の値が空です。").arg(name);
        // The value is free text from the file and may contain a percent sign and a digit; one arg
        // call for all three strings keeps it from being taken for a place marker.
        return QStringLiteral("%1の値「%2」は数値として読めません。\n%3")
            .arg(name, text, halfWidth);
    case PairReadError::Kind::OutOfRange:
        return QStringLiteral("%1の値「%2」は大きすぎて扱えません。").arg(name, text);
    case PairReadError::Kind::MissingY:
        return QStringLiteral("%1の値がありません。").arg(name);
    case PairReadError::Kind::TooManyPairs:
        // The second number is the first pair that does not fit: with a limit of 60 it names
        // DATA61.
        return QStringLiteral("データが %1 組を超えています。DATA%2 からは扱えません。")
            .arg(kMaxPairs)
            .arg(kMaxPairs + 1);
    }
    return name;
}

namespace {

// One message per axis at fault, x first.
QString rangeFaultsMessage(const RangeLabelFaults &faults, const RangeWords &words)
{
    // Without a fault the result is an empty string. With two, the messages follow each other on
    // new lines, and each of them already has line breaks of its own.
    QStringList texts;
    for (const auto &fault : {faults.x, faults.y}) {
        if (fault)
            texts << rangeFaultMessage(*fault, words);
    }
    return texts.join(QLatin1Char('\n'));
}

} // namespace

QString diagramProblemMessage(const DiagramProblem &problem)
{
    // Each alternative of the variant needs a lambda that accepts it, and all must return the same
    // type; a new alternative without one stops the build here instead of going unreported.
    return std::visit(
        Overloaded{
            [](const YRangeTooLarge &tooLarge) {
                // Any box other than YMax is worded as the minimum, so this relies on the problem
                // naming one of the two y boxes.
                return QStringLiteral("ｙの%1の値が大きすぎて扱えません。%2")
                    .arg(tooLarge.box == RangeBox::YMax ? QStringLiteral("最大目盛")
                                                        : QStringLiteral("最小目盛"),
                         singleLimitSentence());
            },
            [](const PairReadError &error) { return pairReadErrorMessage(error); },
            [](const SameRange &same) {
                // When both axes are at fault the user gets one message for the two. After this
                // test at most one flag is set, so same.x alone decides which axis is named.
                if (same.x && same.y)
                    return QStringLiteral("χとｙのどちらも、最大目盛と最小目盛が同じ値です。"
                                          "それぞれ異なる値を入力してください。");
                return QStringLiteral(
                           "%1の最大目盛と最小目盛が同じ値です。異なる値を入力してください。")
                    .arg(axisName(same.x ? Axis::X : Axis::Y));
            },
            [](const RangeLabelFaults &faults) {
                // The words are matched to RangeWords by position: maximum, minimum, labels. All
                // three are strings, so a swapped order would compile and show the wrong words.
                return rangeFaultsMessage(faults,
                                          {QStringLiteral("最大目盛"), QStringLiteral("最小目盛"),
                                           QStringLiteral("目盛")});
            },
        },
        problem);
}

QString tableProblemMessage(const TableProblem &problem)
{
    // Works like diagramProblemMessage, with the table's own words for the range boxes and with
    // the entered y text quoted in the message.
    return std::visit(Overloaded{
                          [](const YRangeTooLarge &tooLarge) {
                              const bool max = tooLarge.box == RangeBox::YMax;
                              return QStringLiteral("ｙの%1「%2」は大きすぎて扱えません。%3")
                                  .arg(max ? QStringLiteral("最大値") : QStringLiteral("最小値"),
                                       QString::fromStdString(tooLarge.text),
                                       singleLimitSentence());
                          },
                          [](const PairReadError &error) { return pairReadErrorMessage(error); },
                          [](const RangeLabelFaults &faults) {
                              return rangeFaultsMessage(faults, {QStringLiteral("最大値"),
                                                                 QStringLiteral("最小値"),
                                                                 QStringLiteral("階級")});
                          },
                      },
                      problem);
}

QString reportProblemMessage(const ReportProblem &problem)
{
    return std::visit(
        Overloaded{
            // The work file is written by the data entry window, so that is where the data are
            // put right.
            [](const PairReadError &error) {
                return pairReadErrorMessage(error) +
                       QStringLiteral("\nこの画面を閉じてデータ入力画面に戻り、データを直してから、"
                                      "もう一度検定してください。");
            },
            [](UndefinedReason reason) {
                switch (reason) {
                case UndefinedReason::TooFewPairs:
                    return QStringLiteral("データが2組以上必要です。\n"
                                          "データ入力画面で2組以上のデータを入力してください。");
                // If all χ values are equal, each deviation from their mean is 0, and so is the
                // denominator of the correlation coefficient. The same holds for ｙ in the next
                // case.
                case UndefinedReason::XConstant:
                    return QStringLiteral("χの値がすべて同じため、相関係数を計算できません。\n"
                                          "データ入力画面で、χに2通り以上の値を入力してください。");
                case UndefinedReason::YConstant:
                    return QStringLiteral(
                        "ｙの値がすべて同じため、相関係数を計算できません。\n"
                        "データ入力画面で、ｙに2通り以上の値を入力してください。");
                }
                return QString();
            },
        },
        problem);
}

QString tooManyLinesMessage(const QString &path, int firstLineLeftOut)
{
    // Short lines broken after whole phrases: the box would wrap a long one anywhere.
    return QStringLiteral("ファイル「%1」のデータは\n表に入りきりません。\n"
                          "表に入るのは %2 組（%3 個の値）までなので、\n"
                          "%4 行目からは読み込んでいません。")
        .arg(path)
        .arg(kMaxPairs)
        .arg(kBoxes)
        .arg(firstLineLeftOut + 1);
}

QString rangeFaultMessage(const AxisFault &fault, const RangeWords &words)
{
    const bool x = fault.box == RangeBox::XMax || fault.box == RangeBox::XMin;
    const QString axis = x ? QStringLiteral("χ") : QStringLiteral("ｙ");
    // A value too large is the fault of a single box, so that box is named. The other fault lies
    // between the two boxes, so the message below names both.
    if (fault.fault == RangeFault::ValueTooLarge) {
        const bool max = fault.box == RangeBox::XMax || fault.box == RangeBox::YMax;
        // Beyond the double range, as a y value beyond the single range is.
        return QStringLiteral("%1の%2の値が大きすぎて扱えません。\n"
                              "絶対値が 1.79769313486232E+308 以下の値を\n入力してください。")
            .arg(axis, max ? words.max : words.min);
    }
    // Both ends can be valid while their difference is not: 1.7E+308 and -1.7E+308 each fit a
    // double, but they are 3.4E+308 apart, beyond its largest value of about 1.8E+308.
    return QStringLiteral("%1の%2と%3の差が大きすぎて、\n%4を計算できません。\n"
                          "差が小さくなるように入力してください。")
        .arg(axis, words.max, words.min, words.labels);
}

QString quitResetFailureMessage(const FileError &error, bool dataRemain)
{
    QString text = QStringLiteral("作業ファイル「%1」を空にできませんでした。\n%2。\n")
                       .arg(pathText(error), fileErrorReason(error, FileAction::WriteWorkFile));
    // Returns early, so the advice about a folder in the work file's place is given only when no
    // data remain.
    if (dataRemain)
        return text + QStringLiteral("次に起動したとき、このデータがもう一度表に入ります。");
    text += QStringLiteral("次に起動したときは、空の表で始まります。");
    // The views need the work file: they cannot open while a folder holds its name.
    if (error.kind == FileErrorKind::IsDirectory)
        text += QStringLiteral("\nそのフォルダーの名前を変えるか移動するまで、\n"
                               "相関図と相関表は開けません。");
    return text;
}

namespace {

// Empty when a PDF was asked for: the user chose the file, so no reason is given.
QString detourSentence(const PrintResult &result)
{
    // Cases that break give an empty string, which printResultMessage drops from its lines.
    switch (result.detour) {
    case PrintResult::Detour::None:
    case PrintResult::Detour::PdfAsked:
        break;
    case PrintResult::Detour::NoPrinter:
        return QStringLiteral("プリンターが見つかりません。");
    case PrintResult::Detour::QueueStopped:
        return QStringLiteral("プリンター「%1」は停止しています。").arg(result.printerName);
    case PrintResult::Detour::QueueRejecting:
        return QStringLiteral("プリンター「%1」は印刷を受け付けていません。")
            .arg(result.printerName);
    case PrintResult::Detour::JobRefused:
        return QStringLiteral("プリンター「%1」に送れませんでした。").arg(result.printerName);
    }
    return QString();
}

QString failureSentence(const PrintResult &result)
{
    switch (result.failure) {
    case PrintResult::Failure::None:
        break;
    case PrintResult::Failure::NoPage:
        return QStringLiteral("印刷するページがありません。");
    case PrintResult::Failure::PageNotMade:
        return QStringLiteral("ページを作れませんでした。");
    case PrintResult::Failure::PdfNotWritten:
        return QStringLiteral("PDFファイル「%1」を書けませんでした。").arg(result.filePath);
    case PrintResult::Failure::PdfNotCreated:
        return QStringLiteral("PDFファイル「%1」を作成できませんでした。").arg(result.filePath);
    }
    return QString();
}

} // namespace

QString printResultMessage(const PrintResult &result)
{
    // The name carries its brackets from here on, so the sentences below must not add their own; a
    // document without a name is called 「印刷」.
    const QString name = QStringLiteral("「%1」").arg(
        result.documentName.isEmpty() ? QStringLiteral("印刷") : result.documentName);
    QStringList lines;
    switch (result.kind) {
    case PrintResult::Kind::Printed:
        return QStringLiteral("%1をプリンター「%2」で印刷しました。").arg(name, result.printerName);
    case PrintResult::Kind::SavedAsPdf:
        lines << detourSentence(result)
              << QStringLiteral("%1をPDFファイルに保存しました。\n保存先：%2")
                     .arg(name, QDir::toNativeSeparators(result.filePath));
        break;
    case PrintResult::Kind::Failed:
        // The lines run from the outcome to its causes: not printed, why the printer was passed
        // over, what then went wrong. A stopped queue followed by a PDF that could not be written
        // gives all three.
        lines << QStringLiteral("%1を印刷できませんでした。").arg(name) << detourSentence(result)
              << failureSentence(result);
        break;
    }
    // The two sentence functions return an empty string when they have nothing to say; left in, it
    // would show as a blank line in the message.
    lines.removeAll(QString());
    return lines.join(QLatin1Char('\n'));
}

QString pasteErrorMessage(PasteError error)
{
    switch (error) {
    case PasteError::TooManyColumns:
        return QStringLiteral(
            "貼り付ける表の列が多すぎます。\n"
            "χとｙの 2 列までを選んでコピーしてください。何も貼り付けていません。");
    case PasteError::SecondColumnIntoY:
        // A ｙ box is the last of its row, so a second column would run into the next pair: from
        // box 5, DATA3 のｙ, it would land in box 6, DATA4 のχ.
        return QStringLiteral("ｙの欄に 2 列は貼り付けられません。何も貼り付けていません。\n"
                              "χとｙの 2 列を貼り付けるときは、χの欄を選んでください。");
    }
    return {};
}

// `rows` counts the rows left out, not those pasted: with 60 pairs, five rows pasted from DATA58
// on fill three, and 2 is passed.
QString pasteRowsLeftOutMessage(int rows)
{
    return QStringLiteral("表に入るのは DATA%1 までです。\n"
                          "入りきらなかった %2 行は貼り付けていません。")
        .arg(kMaxPairs)
        .arg(rows);
}

QString droppedFilesMessage(int files)
{
    return QStringLiteral("%1 個のファイルがドロップされました。\n"
                          "データファイルは 1 つずつドロップしてください。")
        .arg(files);
}

void showMessage(QWidget *parent, const QString &text)
{
    // Any control may be given as parent, since window() finds the window it sits in. With a null
    // parent the box has no owner and takes the fixed title below.
    QWidget *window = parent ? parent->window() : nullptr;
    // A message of the start-up's Load would open before the main window: it belongs over it.
    if (window && !window->isVisible())
        window->show();
    const QString title = window && !window->windowTitle().isEmpty()
                              ? window->windowTitle()
                              : QStringLiteral("相関図と相関表");
    // exec runs an event loop of its own until the box is closed, so timers and other events are
    // still handled while the caller waits; state read before the call may have changed after it.
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, window);
    box.exec();
}

void showPassingNote(QWidget *anchor, const QString &text)
{
    // Long enough to read a printer's name; no box to close after every print.
    constexpr int kShownMs = 10000;
    // The note starts at the anchor's lower left corner. The empty rectangle means that there is
    // no area the mouse must stay in to keep it open. The anchor is used unchecked, so it must not
    // be null.
    QToolTip::showText(anchor->mapToGlobal(QPoint(0, anchor->height())), text, anchor, QRect(),
                       kShownMs);
}

} // namespace soukan
