// Every export paints the box's display list afresh and never draws on its surface, so copying or
// saving leaves the settings that the next drawing inherits as they were.
#include "ui/view_export.h"

#include "data/byte_file.h"
#include "draw/document_name.h"
#include "draw/picture_box.h"
#include "draw/svg_document.h"
#include "ui/designed_window.h"
#include "ui/message_box.h"
#include "ui/window_builder.h"
#include "views/messages.h"
#include "views/window_texts.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMimeData>
#include <QShortcut>

namespace soukan {
namespace {

// Lets the user copy or save what a picture box shows. A ViewExport puts entries into the box's
// context menu; a save builds a request, passes it to the dialog function and gets back a path
// with a format, or nothing, which ends the save. Images are then encoded in memory and written in
// one piece, while a PDF is left to the print function that the caller supplied.
QString suffixOf(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Png:
    case ExportFormat::Png2x:
        return QStringLiteral("png");
    case ExportFormat::Svg:
        return QStringLiteral("svg");
    case ExportFormat::Pdf:
        break;
    }
    return QStringLiteral("pdf");
}

// The texts have to differ from one another, because askSaveFile finds the chosen format by
// looking up the filter's text in its list.
QString filterOf(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Png:
        return qtText(texts::kPngFilter);
    case ExportFormat::Png2x:
        return qtText(texts::kPng2xFilter);
    case ExportFormat::Svg:
        return qtText(texts::kSvgFilter);
    case ExportFormat::Pdf:
        break;
    }
    return qtText(texts::kPdfFilter);
}

// The file's own extension wins over the filter, so that "a.svg" is never PNG bytes.
ExportFormat formatFor(const QString &path, ExportFormat chosen)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (chosen == ExportFormat::Pdf)
        return chosen;
    if (suffix == QLatin1String("svg"))
        return ExportFormat::Svg;
    // A .png name overrules only SVG: "a.PNG" with the SVG filter becomes plain Png, while "a.png"
    // with the double-size filter stays Png2x. Other extensions leave the choice alone.
    if (suffix == QLatin1String("png") && chosen == ExportFormat::Svg)
        return ExportFormat::Png;
    return chosen;
}

QByteArray svgOf(const PictureBox &box, const QString &title)
{
    // Measured on the box itself, so that each text keeps the advance the box gave it.
    return svgDocument(box.shownItems(), box.contentsRect().size(), title, box);
}

// A null image writes nothing, so the result is empty, which writeWhole reports as an error.
QByteArray pngOf(const QImage &image)
{
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QImageWriter writer(&bytes, "png");
    writer.write(image);
    return bytes.data();
}

// Replaces the file whole, or leaves it as it was (a full disk, a folder that refuses writing).
std::optional<FileError> writeWhole(const QString &path, const QByteArray &bytes)
{
    // An image that could not be encoded is not written as an empty file.
    if (bytes.isEmpty())
        return FileError{FileErrorKind::Other, QFile::encodeName(path).toStdString()};
    // The length is passed along because image bytes may contain zeros, at which a C string would
    // end.
    return replaceFileWith(
        QFile::encodeName(path).toStdString(),
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace

// `request.formats` must not be empty: its first entry sets the starting suffix and is the
// fallback format.
std::optional<SaveChoice> askSaveFile(QWidget *parent, const SaveRequest &request)
{
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setLabelText(QFileDialog::LookIn, qtText(texts::kDialogLookIn));
    dialog.setLabelText(QFileDialog::FileName, qtText(texts::kDialogFileName));
    dialog.setLabelText(QFileDialog::FileType, qtText(texts::kDialogFileType));
    dialog.setLabelText(QFileDialog::Accept, qtText(texts::kDialogSave));
    dialog.setLabelText(QFileDialog::Reject, qtText(texts::kDialogCancel));
    // Kept parallel to `request.formats`: the position of a filter here is the position of its
    // format there.
    QStringList filters;
    for (ExportFormat format : request.formats)
        filters.append(filterOf(format));
    dialog.setNameFilters(filters);
    const QFileInfo proposed(request.proposedPath);
    dialog.setDirectory(proposed.absolutePath());
    dialog.selectFile(proposed.fileName());
    // The dialog adds the extension before it asks whether to replace an existing file.
    dialog.setDefaultSuffix(suffixOf(request.formats.front()));
    // Keeps the suffix in step with the filter. With PNG, double-size PNG and SVG on offer,
    // picking the third gives index 2 and the suffix "svg", so a typed "a" is saved as "a.svg".
    // The captured locals stay alive because exec() runs inside this function.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, &filters, &request](const QString &filter) {
                         const qsizetype index = filters.indexOf(filter);
                         if (index >= 0)
                             dialog.setDefaultSuffix(
                                 suffixOf(request.formats[static_cast<std::size_t>(index)]));
                     });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const qsizetype index = filters.indexOf(dialog.selectedNameFilter());
    // A filter text not found in the list gives index -1, which counts as the first format.
    const ExportFormat chosen = request.formats[index < 0 ? 0 : static_cast<std::size_t>(index)];
    const QString path = dialog.selectedFiles().constFirst();
    return SaveChoice{path, formatFor(path, chosen)};
}

QByteArray encodeShownImage(const PictureBox &box, ExportFormat format, const QString &title)
{
    switch (format) {
    case ExportFormat::Png:
        return pngOf(box.shownImage(1.0));
    case ExportFormat::Png2x:
        return pngOf(box.shownImage(2.0));
    case ExportFormat::Svg:
        return svgOf(box, title);
    case ExportFormat::Pdf:
        break;
    }
    // Pdf yields no bytes, as the page is made by the print function instead.
    return {};
}

// The box is the parent and so deletes this object, which in turn owns the actions; `m_box`
// therefore needs no check for a box that has gone.
ViewExport::ViewExport(PictureBox *box, const QString &name,
                       std::function<void(const QString &pdfPath)> print)
    : QObject(box), m_box(box), m_name(name), m_print(std::move(print))
{
    // Set apart from the entries that other additions gave the box before.
    if (!box->actions().isEmpty()) {
        auto *separator = new QAction(this);
        separator->setSeparator(true);
        addContextAction(box, separator);
    }
    auto *copy = new QAction(qtText(texts::kCopyImage), this);
    copy->setObjectName(QStringLiteral("CopyImageAction"));
    connect(copy, &QAction::triggered, this, &ViewExport::copyImage);
    addContextAction(box, copy);
    auto *save = new QAction(qtText(texts::kSaveImage), this);
    save->setObjectName(QStringLiteral("SaveImageAction"));
    connect(save, &QAction::triggered, this, &ViewExport::saveImage);
    addContextAction(box, save);
    // Asks the member, as the parameter has been moved from by now.
    if (m_print) {
        auto *pdf = new QAction(qtText(texts::kSavePdf), this);
        pdf->setObjectName(QStringLiteral("SavePdfAction"));
        connect(pdf, &QAction::triggered, this, &ViewExport::saveAsPdf);
        addContextAction(box, pdf);
    }
}

void ViewExport::copyImage() const
{
    auto *data = new QMimeData;
    data->setImageData(m_box->shownImage(2.0));
    data->setData(QStringLiteral("image/svg+xml"),
                  encodeShownImage(*m_box, ExportFormat::Svg, m_name));
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

SaveRequest ViewExport::request(const QString &title, std::vector<ExportFormat> formats) const
{
    // The name is made anew for each save from the current time. The path is absolute because
    // askSaveFile splits it into a folder and a file name.
    return {
        title,
        QDir::current().absoluteFilePath(documentFileStem(m_name, QDateTime::currentDateTime())),
        std::move(formats)};
}

void ViewExport::saveImage()
{
    const std::optional<SaveChoice> choice =
        m_dialog(m_box->window(),
                 request(QString::fromStdString(texts::saveImageTitle(m_name.toStdString())),
                         {ExportFormat::Png, ExportFormat::Png2x, ExportFormat::Svg}));
    if (!choice)
        return;
    // Encoded only now, because the format is known only once the dialog has closed.
    const QByteArray bytes = encodeShownImage(*m_box, choice->format, m_name);
    if (const std::optional<FileError> error = writeWhole(choice->path, bytes))
        showMessage(m_box, fileErrorMessage(*error, FileAction::SaveImage));
}

void ViewExport::saveAsPdf()
{
    const std::optional<SaveChoice> choice = m_dialog(
        m_box->window(), request(QString::fromStdString(texts::savePdfTitle(m_name.toStdString())),
                                 {ExportFormat::Pdf}));
    if (!choice)
        return;
    // Calling an empty std::function throws. The menu entry exists only where a print function was
    // given; code that calls this method directly has to keep to the same condition.
    m_print(choice->path);
}

void addCopyShortcut(QWidget *window, const QList<ViewExport *> &exports)
{
    auto *shortcut = new QShortcut(QKeySequence::Copy, window);
    // The list is copied into the handler, but the exports are not: each must live as long as the
    // shortcut can fire. With `window` as context, the connection ends when the window is
    // destroyed.
    QObject::connect(shortcut, &QShortcut::activated, window, [exports] {
        for (ViewExport *view : exports) {
            if (view->box()->hasFocus()) {
                view->copyImage();
                return;
            }
        }
        if (!exports.isEmpty())
            exports.constFirst()->copyImage();
    });
}

} // namespace soukan
