// The embind module's files, clipboard, printed pages and additions: the folder's bytes mirrored
// into the module's file system for one command, read and appended by data/, worded by views/.
#include "data/data_file.h"
#include "data/grid.h"
#include "data/paste.h"
#include "data/text_file.h"
#include "stats/exact_inference.h"
#include "views/correlation_table.h"
#include "views/exact_test_texts.h"
#include "views/messages.h"
#include "views/printed_page.h"
#include "views/recording_surface.h"
#include "views/regression_overlay.h"
#include "views/report.h"
#include "views/scatter_diagram.h"
#include "views/summaries.h"
#include "views/window_texts.h"
#include "web/box_surface.h"
#include "web/js_values.h"

#include <emscripten/bind.h>

#include <cerrno>
#include <emscripten/val.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace soukan {
namespace {

using emscripten::val;
namespace fs = std::filesystem;

// Where a folder's entry is mirrored for one command, away from the work file and from the
// module's own /dev, /tmp and /proc, whatever the folder is called.
const fs::path kMirror = "/soukan-mirror";

std::vector<std::string> stringsOf(const val &array)
{
    return js::strings(array);
}

val message(const std::string &text)
{
    return val(text);
}

val noMessage()
{
    return val::null();
}

// One entry of a folder as the page found it: {kind: 'file', bytes}, {kind: 'folder'}, or null
// for nothing of that name (a missing folder on the way included).
void mirror(const fs::path &at, const val &entry)
{
    std::error_code ignored;
    fs::remove_all(kMirror, ignored);
    // The folder Dir1 shows is there; what lies below it only as the page found it.
    fs::create_directories(kMirror / "folder", ignored);
    if (entry.isNull() || entry.isUndefined())
        return;
    const std::string kind = entry["kind"].as<std::string>();
    if (kind == "folder") {
        fs::create_directories(at, ignored);
        return;
    }
    fs::create_directories(at.parent_path(), ignored);
    std::ofstream out(at, std::ios::binary);
    const std::string bytes = js::bytesOf(entry["bytes"]);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readAll(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void unmirror()
{
    std::error_code ignored;
    fs::remove_all(kMirror, ignored);
}

// The mirror of `shown` (the folder's path as Dir1 shows it, then the name exactly as typed).
fs::path mirrorPath(const std::string &typed)
{
    return kMirror / "folder" / fs::path(typed).relative_path();
}

// Where a file of the device (picked, dropped or downloaded) is mirrored: under its own name, as
// the name decides whether its lines are columns; a name that is no file name stands as "data".
fs::path deviceFilePath(const char *use, const std::string &fileName)
{
    fs::path name = fs::path(fileName).filename();
    if (name.empty() || name == "." || name == "..")
        name = "data";
    return kMirror / use / name;
}

// A message names the file as the user sees it, not as the mirror holds it.
FileError shownAs(FileError error, const std::string &shown)
{
    error.path = shown;
    return error;
}

val stringArray(const std::vector<std::string> &strings)
{
    val array = val::array();
    for (const std::string &text : strings)
        array.call<void>("push", text);
    return array;
}

// A file of more columns than χ and ｙ: what the choice window shows (its intro, one entry per
// column) and the table the chosen columns are taken from; null for a file that asks nothing.
val columnsToChoose(const DataFileRead &file, const std::string &fileName)
{
    if (!file.asksForColumns())
        return val::null();
    const DataColumns &columns = file.columns;
    val entries = val::array();
    for (std::size_t c = 0; c < columns.count; ++c) {
        std::vector<std::string> first;
        for (std::size_t r = 0; r < std::min<std::size_t>(3, columns.rows.size()); ++r)
            first.push_back(columns.rows[r][c]);
        const std::string heading = c < columns.headings.size() ? columns.headings[c] : "";
        entries.call<void>("push", texts::columnChoiceEntry(c, heading, first));
    }
    val rows = val::array();
    for (const std::vector<std::string> &row : columns.rows)
        rows.call<void>("push", stringArray(row));
    val table = val::object();
    table.set("count", static_cast<double>(columns.count));
    table.set("headings", stringArray(columns.headings));
    table.set("rows", rows);
    val object = val::object();
    object.set("intro", texts::columnChoiceIntro(fileName, columns.count));
    object.set("entries", entries);
    object.set("x", static_cast<double>(file.choice.x));
    object.set("y", static_cast<double>(file.choice.y));
    object.set("table", table);
    return object;
}

// `fileName` is the file's own name, as the column choice introduces it.
val gridRead(const DataFileRead &file, const std::string &shown, const std::string &fileName)
{
    val object = val::object();
    object.set("columns", val::null());
    if (file.error) {
        object.set("texts", val::array());
        object.set("message",
                   message(fileErrorMessage(shownAs(*file.error, shown), FileAction::Read)));
        return object;
    }
    object.set("texts", stringArray({file.fill.texts.begin(), file.fill.texts.end()}));
    object.set("columns", columnsToChoose(file, fileName));
    object.set("message", file.fill.cutOff
                              ? message(tooManyLinesMessage(shown, file.firstLineLeftOut))
                              : noMessage());
    return object;
}

// The grid from the columns the user chose of a table that columnsToChoose gave.
val gridFromChosenColumns(const val &table, std::size_t x, std::size_t y)
{
    DataColumns columns;
    columns.count = static_cast<std::size_t>(table["count"].as<double>());
    columns.headings = js::strings(table["headings"]);
    const val rows = table["rows"];
    const auto count = rows["length"].as<std::size_t>();
    for (std::size_t r = 0; r < count; ++r)
        columns.rows.push_back(js::strings(rows[r]));
    const GridFill fill = gridFromColumns(columns, {x, y});
    return stringArray({fill.texts.begin(), fill.texts.end()});
}

val emptyName(FileAction action)
{
    return message(fileErrorMessage({FileErrorKind::EmptyName, {}, -1, {}}, action));
}

// データ読み込み over a folder: `folder` as Dir1 shows it, `typed` as txtTargetFile holds it.
val loadDataFile(const std::string &folder, const std::string &typed, const val &entry)
{
    if (typed.empty()) {
        val object = val::object();
        object.set("texts", val::array());
        object.set("message", emptyName(FileAction::Read));
        return object;
    }
    const fs::path at = mirrorPath(typed);
    mirror(at, entry);
    const DataFileRead file = readDataFile(at.string());
    unmirror();
    return gridRead(file, dataFilePath(folder, typed), fs::path(typed).filename().string());
}

// A file picked or dropped: read by the same rules, named by its own name.
val readPickedFile(const std::string &fileName, const val &bytes)
{
    val entry = val::object();
    entry.set("kind", std::string("file"));
    entry.set("bytes", bytes);
    const fs::path at = deviceFilePath("picked", fileName);
    mirror(at, entry);
    const DataFileRead file = readDataFile(at.string());
    unmirror();
    return gridRead(file, fileName, fileName);
}

val bytesOutcome(const std::optional<std::string> &bytes, const val &problem)
{
    val object = val::object();
    object.set("bytes", bytes ? js::bytes(*bytes) : val::null());
    object.set("message", problem);
    return object;
}

// データ保存 over a folder: the file's new bytes, the data set appended to what it held.
val saveDataFile(const std::string &folder, const std::string &typed, const val &entry,
                 const val &texts)
{
    if (typed.empty())
        return bytesOutcome(std::nullopt, emptyName(FileAction::Append));
    const fs::path at = mirrorPath(typed);
    mirror(at, entry);
    const std::optional<FileError> error =
        appendToDataFile(at.string(), gridDataSet(stringsOf(texts)));
    const std::string shown = dataFilePath(folder, typed);
    if (error) {
        unmirror();
        return bytesOutcome(std::nullopt, message(gridWriteErrorMessage(shownAs(*error, shown),
                                                                        FileAction::Append)));
    }
    const std::string bytes = readAll(at);
    unmirror();
    return bytesOutcome(bytes, noMessage());
}

// 「ファイルに書き出す…」: the bytes データ保存 writes into a new file.
val dataFileBytes(const std::string &fileName, const val &texts)
{
    const fs::path at = deviceFilePath("download", fileName);
    mirror(at, val::null());
    std::error_code ignored;
    fs::create_directories(at.parent_path(), ignored);
    const std::optional<FileError> error =
        appendToDataFile(at.string(), gridDataSet(stringsOf(texts)));
    if (error) {
        unmirror();
        return bytesOutcome(std::nullopt, message(gridWriteErrorMessage(shownAs(*error, fileName),
                                                                        FileAction::Append)));
    }
    const std::string bytes = readAll(at);
    unmirror();
    return bytesOutcome(bytes, noMessage());
}

FileErrorKind errorKind(const std::string &kind)
{
    if (kind == "DiskFull")
        return FileErrorKind::DiskFull;
    if (kind == "PermissionDenied")
        return FileErrorKind::PermissionDenied;
    if (kind == "NotFound")
        return FileErrorKind::NotFound;
    if (kind == "IsDirectory")
        return FileErrorKind::IsDirectory;
    if (kind == "NotADirectory")
        return FileErrorKind::NotADirectory;
    return FileErrorKind::Other;
}

FileAction fileAction(const std::string &action)
{
    if (action == "Read")
        return FileAction::Read;
    if (action == "OpenFolder")
        return FileAction::OpenFolder;
    if (action == "SaveImage")
        return FileAction::SaveImage;
    return FileAction::Append;
}

// What the browser's storage refused, worded as the desktop words the file system's refusal.
val fileFailure(const std::string &kind, const std::string &path, const std::string &action)
{
    // EIO by its name: WebAssembly's C library numbers it otherwise than Linux (29, not 5).
    FileError error{errorKind(kind), path, -1, kind == "Other" ? EIO : 0};
    return message(fileErrorMessage(error, fileAction(action)));
}

// The cells a paste into Text1(`box`) fills and the desktop's messages about it, in its order;
// `texts` is the grid before the paste.
val pasteCells(const std::string &text, int box, const val &texts)
{
    val object = val::object();
    object.set("spreadsheet", isSpreadsheetText(text));
    val cells = val::array();
    val messages = val::array();
    object.set("cells", cells);
    object.set("messages", messages);
    if (!isSpreadsheetText(text) || box < 0)
        return object;
    const GridPaste paste = pasteIntoGrid(text, static_cast<std::size_t>(box));
    for (const PastedCell &cell : paste.cells) {
        val entry = val::object();
        entry.set("box", static_cast<int>(cell.box));
        entry.set("text", cell.text);
        cells.call<void>("push", entry);
    }
    if (paste.error) {
        messages.call<void>("push", message(pasteErrorMessage(*paste.error)));
        return object;
    }
    if (const auto end = dataSetEndInPaste(paste, stringsOf(texts)))
        messages.call<void>("push", message(pasteEndsDataSetMessage(static_cast<int>(*end))));
    if (paste.rowsLeftOut > 0)
        messages.call<void>("push",
                            message(pasteRowsLeftOutMessage(static_cast<int>(paste.rowsLeftOut))));
    if (paste.cellsCut > 0)
        messages.call<void>("push", message(boxTextCutMessage(static_cast<int>(paste.cellsCut))));
    return object;
}

std::string wholeDataAsTable(const val &texts)
{
    return dataSetAsTable(gridDataSet(stringsOf(texts)));
}

// How many of a file's first bytes a reading can look at: the page hands no more across.
double dataFileBytesRead()
{
    return static_cast<double>(kDataFileBytesRead);
}

val droppedFiles(int count)
{
    return message(droppedFilesMessage(count));
}

val clipboardBlocked(const std::string &use)
{
    const ClipboardUse kind = use == "CopyImage" ? ClipboardUse::CopyImage
                              : use == "Paste"   ? ClipboardUse::Paste
                                                 : ClipboardUse::CopyData;
    return message(clipboardBlockedMessage(kind));
}

// Paper's resolution, as the desktop's printer page: line widths count its dots.
constexpr double kPrinterDotsPerInch = 300.0;
// The desktop's default face, which a printed page writes in (a Japanese desktop's Gothic).
const FontSpec kPageFace{kDesignedFontFamily, 9.0, false, false, false};

class PageSurface : public RecordingSurface
{
public:
    explicit PageSurface(const TextMeasure &measure)
        : RecordingSurface(measure, kPageFace, Rgb{}, kPrinterDotsPerInch)
    {}
    using Surface::setSettings;
};

// The application's printer: each page starts with the settings the previous page left,
// whichever window printed it, as the desktop's Printer carries them.
class PagePrinter
{
public:
    explicit PagePrinter(val measure) : m_measure(std::move(measure)) {}

    val printDiagram(const RangeTexts &ranges, bool withRegression)
    {
        const Diagram diagram = readDiagram(ranges);
        if (diagram.problem)
            return refused(diagramProblemMessage(*diagram.problem) + diagramNotPrintedNote());
        return print(std::string(texts::kDiagramDocument), [&](Surface &page) {
            drawDiagram(page, diagram);
            drawDiagramAxes(page);
            if (withRegression)
                page.drawItems(regressionOverlay(diagram, page));
        });
    }

    val printTable(const RangeTexts &ranges)
    {
        const CorrelationTable table = readCorrelationTable(ranges);
        if (table.problem)
            return refused(tableProblemMessage(*table.problem) + tableNotPrintedNote());
        return print(std::string(texts::kTableDocument),
                     [&](Surface &page) { drawCorrelationTable(page, table); });
    }

private:
    static val refused(const std::string &text)
    {
        val object = val::object();
        object.set("page", val::null());
        object.set("width", 0);
        object.set("height", 0);
        object.set("margin", 0);
        object.set("documentName", std::string());
        object.set("message", message(text));
        return object;
    }

    template <class Draw> val print(const std::string &documentName, Draw draw)
    {
        PageSurface page(m_measure);
        if (m_settings)
            page.setSettings(*m_settings);
        draw(page);
        m_settings = page.settings();
        val object = val::object();
        object.set("page", js::toJs(page.displayList()));
        // A4 in twips, and the drawing's origin as far in as on the desktop's PDF page.
        object.set("width", kPageWidthMm / 25.4 * kTwipsPerInch);
        object.set("height", kPageHeightMm / 25.4 * kTwipsPerInch);
        object.set("margin", kPdfPageMarginPoints / 72.0 * kTwipsPerInch);
        object.set("documentName", documentName);
        object.set("message", message(browserPrintNote(documentName)));
        return object;
    }

    JsTextMeasure m_measure;
    std::optional<SurfaceSettings> m_settings;
};

// 「詳しい検定結果」 of the pairs the report was computed from; null when it wrote no report.
val exactTestRows()
{
    const TestReport report = readTestReport();
    if (report.problem)
        return val::null();
    const ExactTestTexts shown = exactTestTexts(computeExactRTest(report.pairs), report.result);
    val rows = val::array();
    for (const auto &[label, figure] : shown.rows) {
        val row = val::array();
        row.call<void>("push", label);
        row.call<void>("push", figure);
        rows.call<void>("push", row);
    }
    val notes = val::array();
    for (const std::string &note : shown.notes)
        notes.call<void>("push", note);
    val object = val::object();
    object.set("rows", rows);
    object.set("notes", notes);
    object.set("text", exactTestSummary(shown));
    return object;
}

// 「結果をテキストでコピー」 of the test window: the report's lines with every figure, as the
// desktop copies them; null when the work file gives no report.
val reportText()
{
    const TestReport report = readTestReport();
    if (report.problem)
        return val::null();
    return val(reportSummary(report.result));
}

val fixedTexts()
{
    val object = val::object();
    const auto set = [&](const char *key, std::string_view text) {
        object.set(key, std::string(text));
    };
    set("loadFromFile", texts::kLoadFromFile);
    set("writeToFile", texts::kWriteToFile);
    set("appFolder", texts::kAppFolder);
    set("openFolder", texts::kOpenFolder);
    set("downloadName", texts::kDownloadName);
    set("undo", texts::kUndo);
    set("undoGrid", texts::kUndoGrid);
    set("redo", texts::kRedo);
    set("cut", texts::kCut);
    set("copy", texts::kCopy);
    set("paste", texts::kPaste);
    set("erase", texts::kDelete);
    set("selectAll", texts::kSelectAll);
    set("copyWholeData", texts::kCopyWholeData);
    set("diagramDocument", texts::kDiagramDocument);
    set("tableDocument", texts::kTableDocument);
    set("reportDocument", texts::kReportDocument);
    set("verdictPictureDocument", texts::kVerdictPictureDocument);
    set("copyImage", texts::kCopyImage);
    set("saveImage", texts::kSaveImage);
    set("pngFilter", texts::kPngFilter);
    set("png2xFilter", texts::kPng2xFilter);
    set("svgFilter", texts::kSvgFilter);
    set("showRegression", texts::kShowRegression);
    set("exactTestTitle", texts::kExactTestTitle);
    set("exactTestHeading", texts::kExactTestHeading);
    set("exactTestAction", texts::kExactTestAction);
    set("copyResultText", texts::kCopyResultText);
    set("close", texts::kClose);
    set("columnChoiceTitle", texts::kColumnChoiceTitle);
    set("columnChoiceHeading", texts::kColumnChoiceHeading);
    set("columnChoiceX", texts::kColumnChoiceX);
    set("columnChoiceY", texts::kColumnChoiceY);
    set("columnChoiceLoad", texts::kColumnChoiceLoad);
    set("columnChoiceCancel", texts::kColumnChoiceCancel);
    set("aboutAction", texts::kAboutAction);
    set("aboutTitle", texts::kAboutTitle);
    set("aboutName", texts::kAboutName);
    set("aboutLicence", texts::kAboutWebLicence);
    set("aboutFontsHeading", texts::kAboutFontsHeading);
    set("aboutPicturesHeading", texts::kAboutPicturesHeading);
    set("aboutPictures", texts::kAboutPictures);
    set("aboutFileFormatHeading", texts::kAboutFileFormatHeading);
    set("aboutFileFormat", texts::kAboutFileFormat);
    set("aboutAdditionsHeading", texts::kAboutAdditionsHeading);
    set("aboutAdditions", texts::kAboutWebAdditions);
    set("aboutFonts", texts::aboutFonts(kDesignedFontFamily, "IPAPGothic"));
    return object;
}

// The About window's version lines: the core's version and the page's build.
val aboutVersionLines(const std::string &version, const std::string &build)
{
    val lines = val::array();
    lines.call<void>("push", texts::aboutVersion(version));
    lines.call<void>("push", texts::aboutWebBuild(build));
    return lines;
}

// An image file named after the view and the time, as the desktop suggests it.
std::string imageSaveTitle(const std::string &view)
{
    return texts::saveImageTitle(view);
}

} // namespace
} // namespace soukan

EMSCRIPTEN_BINDINGS(soukan_files)
{
    using namespace emscripten;
    function("loadDataFile", &soukan::loadDataFile);
    function("readPickedFile", &soukan::readPickedFile);
    function("dataFileBytesRead", &soukan::dataFileBytesRead);
    function("gridFromChosenColumns", &soukan::gridFromChosenColumns);
    function("saveDataFile", &soukan::saveDataFile);
    function("dataFileBytes", &soukan::dataFileBytes);
    function("fileFailure", &soukan::fileFailure);
    function("pasteCells", &soukan::pasteCells);
    function("wholeDataAsTable", &soukan::wholeDataAsTable);
    function("droppedFiles", &soukan::droppedFiles);
    function("clipboardBlocked", &soukan::clipboardBlocked);
    function("exactTestRows", &soukan::exactTestRows);
    function("reportText", &soukan::reportText);
    function("fixedTexts", &soukan::fixedTexts);
    function("aboutVersionLines", &soukan::aboutVersionLines);
    function("imageSaveTitle", &soukan::imageSaveTitle);
    class_<soukan::PagePrinter>("PagePrinter")
        .constructor<val>()
        .function("printDiagram", &soukan::PagePrinter::printDiagram)
        .function("printTable", &soukan::PagePrinter::printTable);
}
