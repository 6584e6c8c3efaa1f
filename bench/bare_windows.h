// Bare Qt versions of the four windows: plain widgets with the same captions, places and fonts.
#pragma once

#include <QColor>
#include <QDialog>
#include <QFrame>
#include <QImage>
#include <QLine>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace bare {

// A sunken frame that shows an image at its own size, with lines of its own painted over it.
class Canvas : public QFrame
{
public:
    Canvas(QWidget *parent, const QRect &place, const QColor &background);

    // 96 DPI, filled with the background colour.
    QImage &image() { return m_image; }
    void erase() { m_image.fill(m_background); }
    void addLine(const QLine &line, const QColor &colour, int width);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Line
    {
        QLine line;
        QColor colour;
        int width;
    };

    QColor m_background;
    QImage m_image;
    std::vector<Line> m_lines;
};

// Places in twips, 15 to a pixel.
QRect twips(int left, int top, int width, int height);

// The designed Japanese face, found through the font substitution the program installed.
QFont designedFont(double points, bool bold = false, bool italic = false);

// Lines of a text file in the current directory, as QFile reads them.
std::vector<QString> readLines(const QString &name);

// The data entry window, its 120 boxes filled from the work file of the current directory.
std::unique_ptr<QWidget> form1();

// The views and the test window; `canvas` and `verdict` are their picture boxes.
struct View
{
    std::unique_ptr<QDialog> window;
    Canvas *canvas = nullptr;
    Canvas *verdict = nullptr;
};

View form3();
View form2();
View form4();

// The window of the detailed results beside the test window: a title, a heading, one name and
// one figure per row, the notes and a close button, in a layout, as a plain dialog shows them.
std::unique_ptr<QDialog> details(QWidget *parent,
                                 const std::vector<std::pair<QString, QString>> &rows,
                                 const QString &notes);

} // namespace bare
