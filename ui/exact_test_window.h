// The small window 「詳しい検定結果」 beside the test window: the exact test of the same r.
#pragma once

#include "ui/designed_window.h"
#include "views/exact_test_texts.h"

#include <QDialog>
#include <QPointer>

class QAction;
class QGridLayout;
class QLabel;

namespace soukan {

class PictureBox;
struct CorrelationTestResult;
struct PairSet;

// Top left corner of a window of `size` beside `owner` (its frame): to the right where the screen
// has room, else to the left, else to the right kept on the screen.
QPoint besideWindow(const QRect &owner, const QSize &size, const QRect &screen);

class ExactTestWindow : public DesignedWindow<QDialog>
{
    Q_OBJECT
public:
    explicit ExactTestWindow(QWidget *parent);

    void showTexts(const ExactTestTexts &texts);

    // 結果をテキストでコピー (the window's context menu, and Ctrl+C unless a figure is
    // selected): the rows and the notes as text.
    void copyText() const;

private:
    QString m_summary;
    QGridLayout *m_rows = nullptr;
    QLabel *m_notes = nullptr;
};

// 「詳しい結果…」 in the context menu of the test window's report, enabled once a report was
// computed, and the tooltip that tells of it. The window is made on first use, opens beside the
// test window, follows each later computation and closes with the test window.
class ExactTestDetails : public QObject
{
    Q_OBJECT
public:
    ExactTestDetails(QDialog *form, PictureBox *report);

    // After each report, with the pairs that it was computed from.
    void computed(const PairSet &pairs, const CorrelationTestResult &designed);

    QAction *action() const { return m_action; }
    ExactTestWindow *window() const { return m_window; }

private:
    void open();

    QDialog *m_form = nullptr;
    QAction *m_action = nullptr;
    QPointer<ExactTestWindow> m_window;
    ExactTestTexts m_texts;
};

} // namespace soukan
