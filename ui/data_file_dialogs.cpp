// Qt's own dialog, worded in Japanese like the exports' dialogs, so it looks the same on every
// desktop.
#include "ui/data_file_dialogs.h"

#include "ui/window_builder.h"
#include "views/window_texts.h"

#include <QFileDialog>
#include <QFileInfo>

namespace soukan {
namespace {

// Runs a dialog that the caller has already given its mode, filters and accept caption, adds the
// captions common to both, and blocks until the user closes it.
std::optional<QString> ask(QFileDialog &dialog)
{
    dialog.setLabelText(QFileDialog::FileName, qtText(texts::kDialogFileName));
    dialog.setLabelText(QFileDialog::FileType, qtText(texts::kDialogFileType));
    dialog.setLabelText(QFileDialog::Reject, qtText(texts::kDialogCancel));
    // An accepted dialog with an empty selection counts as a cancel, as constFirst() needs at
    // least one entry.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

std::optional<QString> askDataFileToOpen(QWidget *parent, const QString &start)
{
    QFileDialog dialog(parent, qtText(texts::kOpenFileTitle), start);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // setNameFilters takes one filter per list entry, so the joined text is split at each ";;".
    dialog.setNameFilters(qtText(texts::kDataFileFilter).split(QStringLiteral(";;")));
    dialog.setLabelText(QFileDialog::Accept, qtText(texts::kDialogOpen));
    return ask(dialog);
}

std::optional<QString> askCsvFileToWrite(QWidget *parent, const QString &start)
{
    // The proposal is split in two: "/a/b.csv" opens the folder "/a" with "b.csv" filled in as the
    // name.
    const QFileInfo proposed(start);
    QFileDialog dialog(parent, qtText(texts::kExportCsvTitle), proposed.absolutePath());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The file need not exist yet, so a new name can be typed.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(qtText(texts::kCsvFilter));
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(proposed.fileName());
    dialog.setLabelText(QFileDialog::LookIn, qtText(texts::kDialogLookIn));
    dialog.setLabelText(QFileDialog::Accept, qtText(texts::kDialogSave));
    return ask(dialog);
}

} // namespace soukan
