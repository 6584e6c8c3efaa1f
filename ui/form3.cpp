// 相関図を作成する (being built).
#include "ui/form3.h"

namespace soukan {

Form3::Form3(std::function<void()> quit, QWidget *parent) : QDialog(parent), m_quit(std::move(quit))
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("相関図を作成する"));
}

} // namespace soukan
