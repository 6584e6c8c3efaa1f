// A frame around the control that has the keyboard focus, plain enough to be seen across a
// classroom: the styles' own focus marks are faint, and an empty list shows none.
#pragma once

#include <QPointer>
#include <QWidget>

namespace soukan {

class FocusFrame : public QWidget
{
    Q_OBJECT
public:
    // Width of the frame in pixels, drawn on the outer edge of the focused control.
    static constexpr int kWidth = 2;

    // Follows the focus among the controls of `window`, above all of them; hidden while the
    // focus is in another window.
    explicit FocusFrame(QWidget *window);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow(QWidget *focused);
    void place();

    QPointer<QWidget> m_target;
};

} // namespace soukan
