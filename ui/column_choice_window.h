// The small window 「χ と ｙ の列を選ぶ」: which two columns of a wider data file go into the grid.
#pragma once

#include "data/data_file.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QPaintEvent;
class QPushButton;

namespace soukan {

class ColumnChoiceWindow : public QDialog
{
    Q_OBJECT
public:
    // `file` is the name shown; the lists start at `choice`.
    ColumnChoiceWindow(const DataColumns &columns, ColumnChoice choice, const QString &file,
                       QWidget *parent = nullptr);

    // The columns chosen once the window was accepted (Enter or 読み込む); nothing after a cancel.
    std::optional<ColumnChoice> chosen() const { return m_chosen; }

    void accept() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QComboBox *m_x = nullptr;
    QComboBox *m_y = nullptr;
    QPushButton *m_load = nullptr;
    std::optional<ColumnChoice> m_chosen;
};

} // namespace soukan
