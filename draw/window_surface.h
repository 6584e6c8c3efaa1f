// The drawing surface of a picture box: draws into the box's back buffer.
#pragma once

#include "draw/qt_text_measure.h"
#include "views/surface.h"

namespace soukan {

class PictureBox;

class WindowSurface : public Surface
{
public:
    explicit WindowSurface(PictureBox &box);

    // Erases the drawing area to the background colour (controls inside the box stay) and moves
    // the text position to (0, 0); every other setting stays.
    void clear();

    // The list restarts with the erase and the box's picture; the text position stays.
    void restart();

    const QtFonts &fonts() const { return m_measure.fonts(); }

protected:
    void paint(const DrawnItem &item) override;
    void endOperation() override;

private:
    friend class PictureBox;

    PictureBox &m_box;
    // The buffer takes the box's logical DPI, so the box's metrics are the buffer's.
    QtTextMeasure m_measure;
};

} // namespace soukan
