// A command button as on the designed platform: Enter, like Space, presses it while it has the
// focus, yet it is never a default button.
#pragma once

#include <QPushButton>

namespace soukan {

class CommandButton : public QPushButton
{
    Q_OBJECT
public:
    CommandButton(const QString &caption, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace soukan
