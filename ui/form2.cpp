// 相関表を作る (being built).
#include "ui/form2.h"

namespace soukan {

Form2::Form2(std::function<void()> quit, QWidget *parent) : QDialog(parent), m_quit(std::move(quit))
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("相関表を作る"));
}

} // namespace soukan
