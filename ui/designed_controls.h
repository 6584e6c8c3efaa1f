// The controls the windows build from their designed places: labels, buttons, text boxes, frames.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QRect>
#include <QWidget>

#include <optional>

class QLineEdit;
class QPushButton;

namespace soukan {

// A label's designed look; what is left unset keeps the desktop's default.
struct LabelLook
{
    std::optional<QFont> font = std::nullopt;
    std::optional<QColor> text = std::nullopt;
    QColor background = QColor();
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool bordered = false; // a single-line border in the window-text colour
    bool wraps = false;
};

// A label as designed: plain text, its own background, an optional single-line border.
class DesignedLabel : public QLabel
{
    Q_OBJECT
public:
    DesignedLabel(const QString &caption, bool bordered, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Large bold text in a face without a bold style, which Qt would draw thin (see .cpp).
    bool needsOwnBold() const;
    void paintOwnBold();

    bool m_bordered = false;
};

// Gives a control made for a window its designed name and place.
template <class Control>
Control *placeControl(Control *control, const QString &name, const QRect &place)
{
    control->setObjectName(name);
    control->setGeometry(place);
    return control;
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QRect &place, const QString &caption,
                  const LabelLook &look);

// A command button that Enter presses while it has the focus; never a default button, so Enter
// in a box presses nothing.
QPushButton *makeButton(QWidget *parent, const QString &name, const QRect &place,
                        const QString &caption);

// A single-line text box with no length limit (Qt's default would cut a line at 32767).
QLineEdit *makeTextBox(QWidget *parent, const QString &name, const QRect &place);

// A frame of a given width inside its bounds, not filled: what lies beneath shows through.
class OutlineShape : public QWidget
{
public:
    OutlineShape(QWidget *parent, const QColor &border, int borderWidth);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_border;
    int m_borderWidth = 1;
};

// A panel painted beneath the labels and controls that lie on it: filled, with a border inside
// its bounds, square or rounded.
class FilledShape : public QWidget
{
public:
    FilledShape(QWidget *parent, const QColor &fill, const QColor &border, int borderWidth,
                bool rounded);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill;
    QColor m_border;
    int m_borderWidth;
    bool m_rounded;
};

} // namespace soukan
