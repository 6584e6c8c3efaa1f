// Every message names what the user can act on: the file, the folder or the grid box.
#include "ui/messages.h"

#include <QMessageBox>
#include <QWidget>

namespace soukan {
namespace {

constexpr int kGridBoxes = 120;
constexpr int kMaxPairs = 60;

QString pathText(const FileError &error)
{
    return QString::fromStdString(error.path);
}

} // namespace

QString fileErrorReason(const FileError &error, FileAction action)
{
    switch (error.kind) {
    case FileErrorKind::EmptyName:
        return QStringLiteral("ファイル名が入力されていません");
    case FileErrorKind::NotFound:
        switch (action) {
        case FileAction::Read:
            return QStringLiteral("ファイルが見つかりません");
        case FileAction::OpenFolder:
            return QStringLiteral("フォルダーが見つかりません");
        case FileAction::WriteWorkFile:
        case FileAction::Append:
            return QStringLiteral("保存先のフォルダーが見つかりません");
        }
        break;
    case FileErrorKind::IsDirectory:
        return QStringLiteral("ファイルではなくフォルダーです");
    case FileErrorKind::PermissionDenied:
        return QStringLiteral("アクセスが許可されていません");
    case FileErrorKind::NotADirectory:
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
    case FileErrorKind::Other:
        break;
    }
    if (error.detail.empty())
        return QStringLiteral("原因のわからないエラーです");
    return QStringLiteral("システムのエラー：%1").arg(QString::fromStdString(error.detail));
}

QString fileErrorMessage(const FileError &error, FileAction action)
{
    if (error.kind == FileErrorKind::EmptyName)
        return QStringLiteral("ファイル名が入力されていません。\n"
                              "「ファイル名：」の欄にファイル名を入力してください。");
    const QString reason = fileErrorReason(error, action);
    switch (action) {
    case FileAction::Read:
        return QStringLiteral("ファイル「%1」を読み込めませんでした。\n%2。")
            .arg(pathText(error), reason);
    case FileAction::WriteWorkFile:
        return QStringLiteral("作業ファイル「%1」に書き込めませんでした。\n%2。")
            .arg(pathText(error), reason);
    case FileAction::Append:
        return QStringLiteral("ファイル「%1」に保存できませんでした。\n%2。\n"
                              "ファイルにあったデータはそのままです。")
            .arg(pathText(error), reason);
    case FileAction::OpenFolder:
        return QStringLiteral("フォルダー「%1」を開けませんでした。\n%2。")
            .arg(pathText(error), reason);
    }
    return reason;
}

QString pairAxisName(int pair, Axis axis)
{
    // χ (U+03C7) and full-width ｙ (U+FF59), as the column headers show them.
    return QStringLiteral("DATA%1 の%2")
        .arg(pair)
        .arg(axis == Axis::X ? QStringLiteral("χ") : QStringLiteral("ｙ"));
}

QString gridBoxName(int index)
{
    return pairAxisName(index / 2 + 1, index % 2 == 0 ? Axis::X : Axis::Y);
}

QString gridWriteErrorMessage(const FileError &error, FileAction action)
{
    // The grid writes its boxes from Text1(0) on without gaps, so line i is box i.
    if (error.kind != FileErrorKind::NotRepresentable || error.line < 0 || error.line >= kGridBoxes)
        return fileErrorMessage(error, action);
    return QStringLiteral("%1に、ファイルに書けない文字（絵文字など）があります。\n"
                          "ファイル「%2」は変更していません。\n"
                          "その文字を消してから、もう一度実行してください。")
        .arg(gridBoxName(error.line), pathText(error));
}

QString pairReadErrorMessage(const PairReadError &error)
{
    const QString name = pairAxisName(error.pair, error.axis);
    const QString text = QString::fromStdString(error.text);
    switch (error.kind) {
    case PairReadError::Kind::FileUnreadable:
        return fileErrorMessage(error.file, FileAction::Read);
    case PairReadError::Kind::NotANumber:
        if (text.isEmpty())
            return QStringLiteral("%1の値が空です。").arg(name);
        return QStringLiteral("%1の値「%2」は数値として読めません。").arg(name, text);
    case PairReadError::Kind::OutOfRange:
        return QStringLiteral("%1の値「%2」は大きすぎて扱えません。").arg(name, text);
    case PairReadError::Kind::MissingY:
        return QStringLiteral("%1の値がありません。").arg(name);
    case PairReadError::Kind::TooManyPairs:
        return QStringLiteral("データが %1 組を超えています。DATA%2 からは扱えません。")
            .arg(kMaxPairs)
            .arg(kMaxPairs + 1);
    }
    return name;
}

QString tooManyLinesMessage(const QString &path, int lineCount)
{
    return QStringLiteral("ファイル「%1」には %2 行あります。\n"
                          "表に入るのは %3 行（%4 組）までなので、\n"
                          "%5 行目からは読み込んでいません。")
        .arg(path)
        .arg(lineCount)
        .arg(kGridBoxes)
        .arg(kMaxPairs)
        .arg(kGridBoxes + 1);
}

QString rangeFaultMessage(const AxisFault &fault, const RangeWords &words)
{
    const bool x = fault.box == RangeBox::XMax || fault.box == RangeBox::XMin;
    const QString axis = x ? QStringLiteral("χ") : QStringLiteral("ｙ");
    if (fault.fault == RangeFault::ValueTooLarge) {
        const bool max = fault.box == RangeBox::XMax || fault.box == RangeBox::YMax;
        // Beyond the double range, as a y value beyond the single range is.
        return QStringLiteral("%1の%2の値が大きすぎて扱えません。\n"
                              "絶対値が 1.79769313486232E+308 以下の値を入力してください。")
            .arg(axis, max ? words.max : words.min);
    }
    return QStringLiteral("%1の%2と%3の差が大きすぎて、\n%4を計算できません。\n"
                          "差が小さくなるように入力してください。")
        .arg(axis, words.max, words.min, words.labels);
}

QString quitResetFailureMessage(const FileError &error, bool dataRemain)
{
    QString text = QStringLiteral("作業ファイル「%1」を空にできませんでした。\n%2。\n")
                       .arg(pathText(error), fileErrorReason(error, FileAction::WriteWorkFile));
    if (dataRemain)
        return text + QStringLiteral("次に起動したとき、このデータがもう一度表に入ります。");
    text += QStringLiteral("次に起動したときは、空の表で始まります。");
    // The views need the work file: they cannot open while a folder holds its name.
    if (error.kind == FileErrorKind::IsDirectory)
        text += QStringLiteral("\nそのフォルダーの名前を変えるか移動するまで、\n"
                               "相関図と相関表は開けません。");
    return text;
}

void showMessage(QWidget *parent, const QString &text)
{
    QWidget *window = parent ? parent->window() : nullptr;
    // A message of the start-up's Load would open before the main window: it belongs over it.
    if (window && !window->isVisible())
        window->show();
    const QString title = window && !window->windowTitle().isEmpty()
                              ? window->windowTitle()
                              : QStringLiteral("相関図と相関表");
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, window);
    box.exec();
}

} // namespace soukan
