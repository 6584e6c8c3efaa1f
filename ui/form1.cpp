// The data entry window (stub).
#include "ui/form1.h"

namespace soukan {

Form1::Form1(std::function<void()> quit, QWidget *parent) : QWidget(parent), m_quit(std::move(quit))
{
    setWindowTitle(QStringLiteral("相関図と相関表を作図して相関関係を検定する"));
}

} // namespace soukan
