// A held Alt+letter presses its button once, as a held Enter does: the key's repeats reach no
// access key of the window.
#pragma once

#include <QObject>

namespace soukan {

// Installed on every control of a designed window: the repeats of a held Alt+letter pressed
// there are taken before Qt's shortcuts see them (a held データ保存(&S) appended the data set
// several times a second).
class HeldAccessKeys : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace soukan
