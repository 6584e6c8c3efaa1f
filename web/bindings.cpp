// The module's windows and Form1's commands: the designed tables, the work file in the module's
// memory file system (the page hands its stored bytes in and keeps what a command left), the
// grid as the desktop loads and writes it, the exit procedure and the typed-text rules.
#include "web/js_values.h"

#include "data/data_file.h"
#include "data/grid.h"
#include "data/text_file.h"
#include "data/work_file.h"
#include "views/box_text.h"
#include "views/messages.h"
#include "views/window_table.h"
#include "views/window_tables.h"
#include "views/window_texts.h"

#include <emscripten/bind.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace soukan {
namespace {

using emscripten::val;

val windowTableOf(const std::string &form)
{
    const WindowTable *table = windowTable(form);
    return table ? js::toJs(*table) : val::null();
}

std::string version()
{
    return SOUKAN_VERSION;
}

// The browser edition's own texts, by the page's names for them.
std::string webText(const std::string &id)
{
    if (id == "storageUnavailable")
        return std::string(texts::kStorageUnavailable);
    if (id == "storageUnreadable")
        return std::string(texts::kStorageUnreadable);
    if (id == "storageFull")
        return std::string(texts::kStorageFull);
    if (id == "storageQuitFailed")
        return std::string(texts::kStorageQuitFailed);
    if (id == "storageBusy")
        return std::string(texts::kStorageBusy);
    if (id == "applicationEnded")
        return std::string(texts::kApplicationEnded);
    if (id == "startAgain")
        return std::string(texts::kStartAgain);
    if (id == "messageTitle")
        return messageTitle();
    if (id == "closeWindow")
        return std::string(texts::kCloseWindow);
    return {};
}

// The stored bytes become the work file the core reads; null: there is none yet.
void setWorkFile(const val &bytes)
{
    if (bytes.isNull() || bytes.isUndefined()) {
        std::remove(WorkFile::name);
        return;
    }
    std::ofstream file(WorkFile::name, std::ios::binary | std::ios::trunc);
    const std::string data = js::bytesOf(bytes);
    file.write(data.data(), static_cast<std::streamsize>(data.size()));
}

// The work file's bytes as the last command left them; null when there is none.
val workFile()
{
    std::ifstream file(WorkFile::name, std::ios::binary);
    if (!file)
        return val::null();
    const std::string data((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    return js::bytes(data);
}

// The grid filled from a file, as Form1 fills it: 120 texts, or none and a message.
val gridRead(const DataFileRead &file, const std::string &path, bool missingIsEmpty)
{
    val read = val::object();
    val texts = val::array();
    std::optional<std::string> text;
    if (file.error) {
        if (!(missingIsEmpty && file.error->kind == FileErrorKind::NotFound))
            text = fileErrorMessage(*file.error, FileAction::Read);
    } else {
        for (const std::string &box : file.fill.texts)
            texts.call<void>("push", box);
        if (file.fill.cutOff)
            text = tooManyLinesMessage(path, file.firstLineLeftOut);
    }
    read.set("texts", texts);
    read.set("message", js::message(text));
    return read;
}

// Form1_Load: a first start has no work file yet, an empty grid and no message.
val readGrid()
{
    return gridRead(readDataFile(WorkFile::name), WorkFile::name, true);
}

// The grid's data set into the work file before a view opens; the message when it failed.
val writeGrid(const val &boxes)
{
    if (const auto error = WorkFile::write(gridDataSet(js::strings(boxes))))
        return val(gridWriteErrorMessage(*error, FileAction::WriteWorkFile));
    return val::null();
}

// The exit procedure's reset; the message when the file could not be reset.
val quitApplication()
{
    const auto error = WorkFile::reset();
    if (!error)
        return val::null();
    const ReadLinesResult file = readTextLines(WorkFile::name, 1);
    const bool dataRemain = !file.error && !file.lines.empty() && !file.lines.front().empty();
    return val(quitResetFailureMessage(*error, dataRemain));
}

// A box's text after an input, by the desktop's rules for that box: {text, message or null}.
val commitBoxText(const std::string &kind, const std::string &typed)
{
    const BoxKind box = kind == "GridValue"    ? BoxKind::GridValue
                        : kind == "FileName"   ? BoxKind::FileName
                        : kind == "RangeLines" ? BoxKind::RangeLines
                                               : BoxKind::RangeValue;
    const CommittedText committed = committedBoxText(box, typed);
    val object = val::object();
    object.set("text", committed.text);
    object.set("message", committed.message.empty() ? val::null() : val(committed.message));
    return object;
}

} // namespace
} // namespace soukan

EMSCRIPTEN_BINDINGS(soukan_windows)
{
    emscripten::function("version", &soukan::version);
    emscripten::function("windowTable", &soukan::windowTableOf);
    emscripten::function("webText", &soukan::webText);
    emscripten::function("setWorkFile", &soukan::setWorkFile);
    emscripten::function("workFile", &soukan::workFile);
    emscripten::function("readGrid", &soukan::readGrid);
    emscripten::function("writeGrid", &soukan::writeGrid);
    emscripten::function("quitApplication", &soukan::quitApplication);
    emscripten::function("commitBoxText", &soukan::commitBoxText);
}
