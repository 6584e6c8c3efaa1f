// The regression line of the scatter diagram: the least-squares line of the exact test, placed on
// the diagram's own scale, cut at the grid and labelled where the points leave room.
#include "ui/regression_overlay.h"

#include "data/digits.h"
#include "draw/designed_font.h"
#include "draw/drawing_surface.h"
#include "draw/number_format.h"
#include "draw/palette.h"
#include "draw/picture_box.h"
#include "stats/exact_inference.h"
#include "ui/designed_window.h"
#include "ui/window_builder.h"
#include "views/scatter_diagram.h"
#include "views/window_texts.h"

#include <QAction>
#include <QRectF>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace soukan {
namespace {

// Colours the diagram never uses: not its grid, axes, points or labels.
const QColor kLineColour = paletteColour(13);  // #FF00FF
const QColor kLegendColour = paletteColour(5); // #800080
const QColor kLegendBackground = paletteColour(15);

// Sizes in twips: two screen pixels of line; the legend kept clear of the axes' 3-pixel lines.
constexpr double kLineWidth = 30.0;
constexpr double kLegendInset = 45.0;
constexpr double kLegendPadding = 60.0;
// A marker's radius and half its 4-pixel stroke.
constexpr double kMarkerReach = 50.0 + 30.0;

// Four significant digits for reading, from the figure the digit rule of doubles shows, so that
// the diagram agrees with the full figure of the detailed results.
QString readable(double value)
{
    return formatNumberForJoin(roundToSignificant(roundToSignificant(value, kDoubleDigits), 4));
}

// The part of the segment from p to q that lies inside the rectangle (Liang and Barsky), or none.
std::optional<std::pair<QPointF, QPointF>> clipSegment(QPointF p, QPointF q, const QRectF &area)
{
    const double dx = q.x() - p.x();
    const double dy = q.y() - p.y();
    double enter = 0.0;
    double leave = 1.0;
    const std::array<std::pair<double, double>, 4> edges = {{
        {-dx, p.x() - area.left()},
        {dx, area.right() - p.x()},
        {-dy, p.y() - area.top()},
        {dy, area.bottom() - p.y()},
    }};
    for (const auto &[towards, room] : edges) {
        if (!std::isfinite(towards) || !std::isfinite(room))
            return std::nullopt;
        if (towards == 0.0) {
            if (room < 0.0)
                return std::nullopt;
            continue;
        }
        const double t = room / towards;
        if (towards < 0.0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        if (enter > leave)
            return std::nullopt;
    }
    return std::pair{QPointF(p.x() + enter * dx, p.y() + enter * dy),
                     QPointF(p.x() + leave * dx, p.y() + leave * dy)};
}

// The line of the values y = a + b x across the grid's width, in twips of the diagram.
std::optional<std::pair<QPointF, QPointF>> lineOnGrid(const Diagram &diagram, double a, double b)
{
    // The grid runs on one pitch past xmax: the x values at its left and right edges.
    const double xLeft = diagram.x.min;
    const double xRight = diagram.x.min + (diagram.x.max - diagram.x.min) *
                                              ((kGridRight - kGridLeft) / kDataRangeLength);
    const DiagramPlace from = placeOnDiagram(diagram, xLeft, a + b * xLeft);
    const DiagramPlace to = placeOnDiagram(diagram, xRight, a + b * xRight);
    const QRectF grid(QPointF(kGridLeft, kGridTop), QPointF(kGridRight, kGridBottom));
    return clipSegment(QPointF(kGridLeft, from.y), QPointF(kGridRight, to.y), grid);
}

} // namespace

DisplayList regressionOverlay(const Diagram &diagram, const DrawingSurface &surface)
{
    if (diagram.problem)
        return {};
    const ExactRTestResult exact = computeExactRTest(diagram.pairs);
    if (exact.undefinedReason)
        return {};
    const double a = exact.intercept;
    const double b = exact.slope;

    DisplayList items;
    const std::optional<std::pair<QPointF, QPointF>> line = lineOnGrid(diagram, a, b);
    if (line) {
        const int width =
            std::max(1, static_cast<int>(std::lround(surface.twipsToDevice(kLineWidth))));
        items.push_back(DrawnLine{line->first, line->second, kLineColour, width, LineStyle::Solid});
    }

    const QFont font = designedFont(10, true);
    const QString equation =
        QStringLiteral("ｙ = %1 %2 %3χ")
            .arg(readable(a), b < 0 ? QStringLiteral("-") : QStringLiteral("+"),
                 readable(std::fabs(b)));
    const QString coefficient = QStringLiteral("ｒ = %1").arg(readable(exact.r));
    const double lineHeight = surface.lineHeight(font);
    const QSizeF size(
        std::max(surface.textWidth(equation, font), surface.textWidth(coefficient, font)) +
            2 * kLegendPadding,
        2 * lineHeight + 2 * kLegendPadding);

    // Top left, top right, bottom right, bottom left: the first with the fewest points, then the
    // first that the line does not cross.
    const double left = kGridLeft + kLegendInset;
    const double right = kGridRight - kLegendInset - size.width();
    const double top = kGridTop + kLegendInset;
    const double bottom = kGridBottom - kLegendInset - size.height();
    const std::array<QRectF, 4> corners = {
        {QRectF(QPointF(left, top), size), QRectF(QPointF(right, top), size),
         QRectF(QPointF(right, bottom), size), QRectF(QPointF(left, bottom), size)}};
    QRectF legend = corners[0];
    int fewestPoints = -1;
    bool crossed = true;
    for (const QRectF &corner : corners) {
        const QRectF reach =
            corner.adjusted(-kMarkerReach, -kMarkerReach, kMarkerReach, kMarkerReach);
        int points = 0;
        for (int k = 1; k <= diagram.pairs.n; ++k) {
            const DiagramPlace place =
                placeOnDiagram(diagram, widenSingle(diagram.pairs.x[static_cast<std::size_t>(k)]),
                               widenSingle(diagram.pairs.y[static_cast<std::size_t>(k)]));
            if (reach.contains(QPointF(place.x, place.y)))
                ++points;
        }
        const bool crosses = line && clipSegment(line->first, line->second, corner).has_value();
        if (fewestPoints < 0 || points < fewestPoints ||
            (points == fewestPoints && crossed && !crosses)) {
            legend = corner;
            fewestPoints = points;
            crossed = crosses;
        }
    }

    // A white band under the legend, where no point would be hidden by it; the display list has
    // no filled rectangle, and a line as wide as the legend is high, with flat ends, is one.
    if (fewestPoints == 0) {
        const int height =
            std::max(1, static_cast<int>(std::lround(surface.twipsToDevice(legend.height()))));
        const double middle = legend.center().y();
        items.push_back(DrawnLine{QPointF(legend.left(), middle), QPointF(legend.right(), middle),
                                  kLegendBackground, height, LineStyle::Solid});
    }
    const QPointF first = legend.topLeft() + QPointF(kLegendPadding, kLegendPadding);
    items.push_back(DrawnText{first, equation, kLegendColour, 10.0f, true, font});
    items.push_back(
        DrawnText{first + QPointF(0, lineHeight), coefficient, kLegendColour, 10.0f, true, font});
    return items;
}

RegressionOverlay::RegressionOverlay(PictureBox *picture) : QObject(picture), m_picture(picture)
{
    m_action = new QAction(qtText(texts::kShowRegression), this);
    m_action->setObjectName(QStringLiteral("RegressionLineAction"));
    m_action->setCheckable(true);
    connect(m_action, &QAction::toggled, this, &RegressionOverlay::showOrHide);
    addContextAction(picture, m_action);
}

bool RegressionOverlay::shown() const
{
    return m_action->isChecked();
}

void RegressionOverlay::diagramDrawn(const Diagram &diagram)
{
    m_items = regressionOverlay(diagram, m_picture->surface());
    showOrHide();
}

void RegressionOverlay::print(DrawingSurface &page, const Diagram &diagram) const
{
    if (shown())
        page.drawItems(regressionOverlay(diagram, page));
}

void RegressionOverlay::showOrHide()
{
    m_picture->setOverlayItems(shown() ? m_items : DisplayList());
}

} // namespace soukan
