// Copying and saving what a picture box shows: the clipboard, PNG and SVG files, and the page of
// 印刷 as a chosen PDF file, from the box's context menu and Ctrl+C.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace soukan {

class PictureBox;

enum class ExportFormat
{
    Png,   // the box's own pixels
    Png2x, // twice as many pixels each way, for slides
    Svg,   // vector: lines and texts stay lines and texts
    Pdf,   // the printed page
};

// What a save asks the user.
struct SaveRequest
{
    QString title;
    // Absolute, without an extension: the dialog adds the chosen format's.
    QString proposedPath;
    // In the order the dialog offers them; the first is preselected.
    std::vector<ExportFormat> formats;
};

// The user's answer: a path that the dialog has confirmed, also where it replaces a file.
struct SaveChoice
{
    QString path;
    ExportFormat format = ExportFormat::Png;
};

using SaveDialog = std::function<std::optional<SaveChoice>(QWidget *parent, const SaveRequest &)>;

// The file dialog, which asks before it replaces an existing file; nothing when cancelled.
// A .png or .svg name decides the format over the chosen filter.
std::optional<SaveChoice> askSaveFile(QWidget *parent, const SaveRequest &request);

// The file's bytes of what the box shows, in an image format (not Pdf).
QByteArray encodeShownImage(const PictureBox &box, ExportFormat format, const QString &title);

// The export entries of one picture box, a child of the box.
class ViewExport : public QObject
{
    Q_OBJECT
public:
    // `name` names the view in titles and proposed file names ("相関図"); `print` is the
    // window's 印刷 into the PDF file it is given, which 「PDF として保存…」 runs with the chosen
    // file (none: no such entry).
    ViewExport(PictureBox *box, const QString &name,
               std::function<void(const QString &pdfPath)> print = {});

    PictureBox *box() const { return m_box; }

    // 画像をコピー: the drawing at twice its pixels, and as SVG for programs that take vectors.
    void copyImage() const;
    // 画像として保存…
    void saveImage();
    // PDF として保存…: the window's print, into the chosen file instead of the printer.
    void saveAsPdf();

    // The dialog that chooses the file; tests answer it here.
    void setSaveDialog(SaveDialog dialog) { m_dialog = std::move(dialog); }

private:
    SaveRequest request(const QString &title, std::vector<ExportFormat> formats) const;

    PictureBox *m_box = nullptr;
    QString m_name;
    std::function<void(const QString &pdfPath)> m_print;
    SaveDialog m_dialog = askSaveFile;
};

// Ctrl+C in the window copies the drawing of the export whose box has the focus, else the
// first one's; a text box with the focus copies its own text.
void addCopyShortcut(QWidget *window, const QList<ViewExport *> &exports);

} // namespace soukan
