// The data entry window (stub until the grid is built).
#pragma once

#include <QWidget>

#include <functional>

namespace soukan {

class Form1 : public QWidget
{
    Q_OBJECT
public:
    explicit Form1(std::function<void()> quit, QWidget *parent = nullptr);

private:
    std::function<void()> m_quit;
};

} // namespace soukan
