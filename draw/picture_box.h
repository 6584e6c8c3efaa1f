// The picture box: a framed widget with a background colour whose drawing surface paints into a
// back buffer, so that a drawing survives covering, minimising and repaints.
#pragma once

#include "draw/window_surface.h"

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QLineF>
#include <QPainter>

#include <optional>
#include <vector>

namespace soukan {

class PictureBox : public QFrame
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    // Erases the drawing area to the new colour.
    void setBackgroundColour(const QColor &colour);
    QColor backgroundColour() const { return m_background; }

    // The surface's fixed face, its initial font size and weight; without it the designed face
    // at the desktop's default size, not bold. Give it before the first drawing: it resets the
    // font size and bold.
    void setDesignedFont(const QFont &font);

    WindowSurface &surface() { return m_surface; }
    const WindowSurface &surface() const { return m_surface; }

    // A control inside the box (an axis line): painted above the drawing, kept by clear.
    // Coordinates in twips of the drawing area, width in pixels.
    void addOverlayLine(const QLineF &twips, const QColor &colour, int widthPixels);

    // Items painted above the drawing and below the in-box controls, each in its own look; like
    // the controls they are kept by clear and are no part of the display list, so taking them
    // away shows the drawing as it was. They replace the items given before.
    void setOverlayItems(DisplayList items);
    const DisplayList &overlayItems() const { return m_overlayItems; }

    // A bitmap shown at its own size from the top left corner of the drawing area, cut off by
    // the box. It replaces what the box showed; clear shows it again under the background.
    void setPicture(PictureId picture);
    std::optional<PictureId> picture() const { return m_picture; }

    // The drawing area as the surface left it (background, picture and drawing, without the
    // frame and the overlay lines), at the device pixel ratio: the raster of the display list.
    QImage drawingImage() const;
    const DisplayList &displayList() const { return m_surface.displayList(); }

    // What the box shows inside its frame (the drawing, the overlay items and the in-box
    // controls), painted afresh from the display list `scale` times as large each way onto a
    // 96 dpi device; nothing is drawn on the surface, so no setting changes.
    void paintShown(QPainter &painter, double scale = 1.0) const;
    // What paintShown paints, as one list in its order: the display list, the overlay items and
    // the in-box controls as lines (for exports that write a format of their own).
    DisplayList shownItems() const;
    // paintShown as an image of the drawing area's size times `scale`, whose stated resolution
    // keeps the box's size on paper at any scale.
    QImage shownImage(double scale = 1.0) const;

signals:
    // A left click inside the box; a double-click is one click.
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    friend class WindowSurface;

    struct OverlayLine
    {
        QLineF twips;
        QColor colour;
        int width = 1;
    };

    // Keeps the buffer at the drawing area's size and the screen's pixel ratio; a new buffer is
    // the display list replayed. A box that is never painted or read never gets one.
    void ensureBuffer() const;
    // The painter that a drawing operation paints the buffer through, or null while there is no
    // buffer yet (it will replay the list). It stays open until the buffer is shown or read, so
    // that a command of many operations starts the raster engine once.
    QPainter *bufferPainter();
    void endBufferPainting() const;
    // The whole buffer filled with one colour: the erase at the start of a drawing, written
    // straight into the pixels rather than through a painter's rectangle fill.
    void fillBuffer(const QColor &colour);
    // The in-box controls, through a painter at the top left of the drawing area.
    void paintOverlay(QPainter &painter) const;

    QColor m_background = Qt::white;
    std::optional<PictureId> m_picture;
    mutable QImage m_buffer;
    // Declared after the buffer, so that it ends before the buffer goes.
    mutable std::optional<QPainter> m_bufferPainter;
    std::vector<OverlayLine> m_overlayLines;
    DisplayList m_overlayItems;
    WindowSurface m_surface;
    bool m_releaseEndsDoubleClick = false;
};

} // namespace soukan
