// 相関表を作る (being built).
#pragma once

#include <QDialog>
#include <functional>

namespace soukan {

class Form2 : public QDialog
{
    Q_OBJECT
public:
    explicit Form2(std::function<void()> quit, QWidget *parent = nullptr);

private:
    std::function<void()> m_quit;
};

} // namespace soukan
