// The three picture boxes that draw: Form3's diagram, Form2's table and Form4's report, each an
// object that lives as long as its window and keeps its surface's settings between commands.
// Each command reads afresh as the desktop's handler does and answers the whole display list,
// the message the desktop would show and the box's text for screen readers.
#include "web/box_surface.h"
#include "web/js_values.h"

#include "views/correlation_table.h"
#include "views/messages.h"
#include "views/regression_overlay.h"
#include "views/report.h"
#include "views/scatter_diagram.h"
#include "views/summaries.h"

#include <emscripten/bind.h>

#include <cstddef>

namespace soukan {
namespace {

using emscripten::val;

val outcome(js::CrossedList &crossed, const Surface &surface,
            const std::optional<std::string> &message, const std::string &summary)
{
    val object = val::object();
    object.set("items", crossed.toJs(surface.displayList()));
    object.set("message", js::message(message));
    object.set("summary", summary);
    return object;
}

// A picture box of a window: its measure and its surface, made with the window.
class Box
{
public:
    Box(val measure, const std::string &form)
        : m_measure(std::move(measure)), m_surface(m_measure, boxLook(form, "Picture1"))
    {}
    val displayList() const { return js::toJs(m_surface.displayList()); }
    Surface &surface() { return m_surface; }

protected:
    val outcome(const std::optional<std::string> &message, const std::string &summary)
    {
        return soukan::outcome(m_crossed, m_surface, message, summary);
    }

    JsTextMeasure m_measure;
    BoxSurface m_surface;
    js::CrossedList m_crossed;
};

// Form3's Picture1: Command1 and a click on the box draw alike.
class DiagramBox : public Box
{
public:
    explicit DiagramBox(val measure) : Box(std::move(measure), "Form3") {}

    val draw(const RangeTexts &ranges)
    {
        const Diagram diagram = readDiagram(ranges);
        m_surface.clear();
        drawDiagram(m_surface, diagram);
        std::optional<std::string> message;
        if (diagram.problem)
            message = diagramProblemMessage(*diagram.problem) +
                      diagramNotDrawnNote(diagram.xLabels, diagram.yLabels);
        m_last = diagram;
        return outcome(message, diagramSummary(diagram));
    }

    // 「回帰直線を表示」: the line of the pairs the last drawing read (no second read), measured
    // as the box measures; painted above the list, never part of it.
    val regression() const
    {
        return m_last ? js::toJs(regressionOverlay(*m_last, m_surface)) : val::array();
    }

private:
    std::optional<Diagram> m_last;
};

// Form2's Picture1.
class TableBox : public Box
{
public:
    explicit TableBox(val measure) : Box(std::move(measure), "Form2") {}

    val draw(const RangeTexts &ranges)
    {
        const CorrelationTable table = readCorrelationTable(ranges);
        m_surface.clear();
        drawCorrelationTable(m_surface, table);
        std::optional<std::string> message;
        if (table.problem)
            message = tableProblemMessage(*table.problem) + tableNotCountedNote();
        return outcome(message, tableSummary(table));
    }
};

const char *verdictPicture(RTestVerdict verdict)
{
    switch (verdict) {
    case RTestVerdict::CorrelatedAt1Percent:
        return js::name(PictureId::OnePercent);
    case RTestVerdict::CorrelatedAt5Percent:
        return js::name(PictureId::FivePercent);
    case RTestVerdict::NotCorrelated:
        break;
    }
    return js::name(PictureId::NoCorrelation);
}

// Form4's Picture1: each report below the last, the picture for Picture2 with it.
class ReportBox : public Box
{
public:
    explicit ReportBox(val measure) : Box(std::move(measure), "Form4") {}

    // `kept`: how many items at the head of the list are the ones the last run answered, so
    // that the page paints only what this one wrote below them.
    val run()
    {
        const TestReport report = readTestReport();
        if (report.problem) {
            // The box and what it tells a screen reader stay as the last report left them.
            val object = outcome(reportProblemMessage(*report.problem), m_summary);
            object.set("picture", val::null());
            object.set("kept", m_surface.displayList().size());
            return object;
        }
        // The box is never cleared: a report only appends to what the last ones wrote. A screen
        // reader hears the latest report alone, its lines with every figure, as on the desktop.
        const std::size_t kept = m_surface.displayList().size();
        drawTestReport(m_surface, report.result);
        const DisplayList &list = m_surface.displayList();
        m_summary = writtenReportSummary(
            DisplayList(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end()));
        val object = outcome(std::nullopt, m_summary);
        object.set("picture", report.result.verdict
                                  ? val(std::string(verdictPicture(*report.result.verdict)))
                                  : val::null());
        object.set("kept", kept);
        return object;
    }

private:
    std::string m_summary;
};

// What any picture box shows when its window opens: its erase and its picture.
val initialList(const std::string &form, const std::string &box)
{
    const val measure = val::object();
    const JsTextMeasure unused(measure);
    const BoxSurface surface(unused, boxLook(form, box));
    return js::toJs(surface.displayList());
}

// Box's own member as one of the kind's: handed a member of Box, embind takes it for a method
// of Box and waits, silently and for ever, for Box to be bound before the kind's prototype gets it.
template <class Kind> constexpr val (Kind::*displayListOf)() const = &Box::displayList;

} // namespace
} // namespace soukan

EMSCRIPTEN_BINDINGS(soukan_views)
{
    using namespace soukan;
    emscripten::function("initialList", &initialList);
    // The four range boxes' texts come across as one object, read field by field on the page's
    // side of the call (four property reads through handles cost more than the drawing).
    emscripten::value_object<RangeTexts>("RangeTexts")
        .field("xmax", &RangeTexts::xmax)
        .field("xmin", &RangeTexts::xmin)
        .field("ymax", &RangeTexts::ymax)
        .field("ymin", &RangeTexts::ymin);
    emscripten::class_<DiagramBox>("DiagramBox")
        .constructor<emscripten::val>()
        .function("draw", &DiagramBox::draw)
        .function("regression", &DiagramBox::regression)
        .function("displayList", displayListOf<DiagramBox>);
    emscripten::class_<TableBox>("TableBox")
        .constructor<emscripten::val>()
        .function("draw", &TableBox::draw)
        .function("displayList", displayListOf<TableBox>);
    emscripten::class_<ReportBox>("ReportBox")
        .constructor<emscripten::val>()
        .function("run", &ReportBox::run)
        .function("displayList", displayListOf<ReportBox>);
}
