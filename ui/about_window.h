// The small window 「このソフトについて」: name, version, licence, fonts, picture credits.
#pragma once

#include <QWidget>

class QKeyEvent;
class QPaintEvent;

namespace soukan {

class AboutWindow : public QWidget
{
    Q_OBJECT
public:
    explicit AboutWindow(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// Gives `form` the action 「このソフトについて」 in its context menu and on F1; the window is
// made once, owned by `form`, and raised again when asked for a second time.
void addAboutAction(QWidget *form);

} // namespace soukan
