// 相関関係の検定結果の表示 (being built).
#include "ui/form4.h"

namespace soukan {

Form4::Form4(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("相関関係の検定結果の表示"));
}

} // namespace soukan
