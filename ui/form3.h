// 相関図を作成する (being built).
#pragma once

#include <QDialog>
#include <functional>

namespace soukan {

class Form3 : public QDialog
{
    Q_OBJECT
public:
    explicit Form3(std::function<void()> quit, QWidget *parent = nullptr);

private:
    std::function<void()> m_quit;
};

} // namespace soukan
