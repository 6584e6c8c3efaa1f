// 相関関係の検定結果の表示 (being built).
#pragma once

#include <QDialog>


namespace soukan {

class Form4 : public QDialog
{
    Q_OBJECT
public:
    explicit Form4(QWidget *parent = nullptr);

private:

};

} // namespace soukan
