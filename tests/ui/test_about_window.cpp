// The window 「このソフトについて」 reached from Form1 as a user reaches it: F1 and the context
// menu.
#include "data/grid.h"
#include "support/widget_test_support.h"
#include "ui/form1.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace soukan;
using namespace soukan::test;

namespace {

QWidget *aboutWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("AboutWindow") && window->isVisible())
            return window;
    }
    return nullptr;
}

QString shownText(const QWidget &window)
{
    QStringList texts;
    for (const QLabel *label : window.findChildren<QLabel *>())
        texts.append(label->text());
    return texts.join(QLatin1Char('\n'));
}

// The entries of the context menu that `open` pops up; the first is chosen when `choose` is set.
QString menuEntries(const std::function<void()> &open, bool choose = false)
{
    QString offered;
    QTimer::singleShot(50, [&offered, choose] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (const QAction *action : menu->actions())
                offered.append(action->text());
            if (choose)
                menu->actions().constLast()->trigger();
            menu->close();
        }
    });
    open();
    return offered;
}

// Data entry's own entries come first (separators have no text); the About entry ends the menu.
const QString kOffered =
    QStringLiteral("元に戻す(&U)ファイルを開く(&O)…CSV として書き出す(&V)…このソフトについて(&A)");

} // namespace

class TestAboutWindow : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_dir = std::make_unique<TemporaryCurrentDir>();
        m_form = std::make_unique<Form1>([] {});
        QVERIFY(showActive(*m_form));
    }
    void cleanup()
    {
        m_form.reset();
        m_dir.reset();
    }

    void f1OpensOneWindowThatEscapeCloses()
    {
        QTest::keyClick(m_form.get(), Qt::Key_F1);
        QWidget *window = aboutWindow();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("このソフトについて"));
        QCOMPARE(window->parentWidget(), m_form.get());

        // A second F1 raises the same window rather than a second one.
        QTest::keyClick(m_form.get(), Qt::Key_F1);
        QCOMPARE(m_form->findChildren<QWidget *>(QStringLiteral("AboutWindow")).size(), 1);

        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!aboutWindow());
        QVERIFY(m_form->isVisible());
        // The designed window is unchanged: the grid is still there and nothing else opened.
        QCOMPARE(m_form->findChildren<QLineEdit *>().size(), static_cast<int>(kGridBoxes) + 1);
    }

    void contextMenuOffersIt()
    {
        const QString offered = menuEntries(
            [this] {
                // A right click on the window's own background, away from every control.
                const QPoint at(5, m_form->height() - 3);
                QContextMenuEvent event(QContextMenuEvent::Mouse, at, m_form->mapToGlobal(at));
                QApplication::sendEvent(m_form.get(), &event);
            },
            true);
        QCOMPARE(offered, kOffered);
        QVERIFY(aboutWindow());
    }

    void menuKeyOpensTheMenuFromAControl()
    {
        // What the desktop's platform plugin makes of the Menu key: a context menu event for the
        // focused control, Command1, which has no menu of its own and passes it to the window.
        QWidget *focused = QApplication::focusWidget();
        QCOMPARE(focused->objectName(), QStringLiteral("Command1"));
        const QString offered = menuEntries([focused] {
            const QPoint at = focused->rect().center();
            QContextMenuEvent event(QContextMenuEvent::Keyboard, at, focused->mapToGlobal(at));
            QApplication::sendEvent(focused, &event);
        });
        QCOMPARE(offered, kOffered);
    }

    void shiftF10OpensTheMenuFromAControl()
    {
        QWidget *focused = QApplication::focusWidget();
        QCOMPARE(focused->objectName(), QStringLiteral("Command1"));
        const QString offered =
            menuEntries([focused] { QTest::keyClick(focused, Qt::Key_F10, Qt::ShiftModifier); });
        QCOMPARE(offered, kOffered);
    }

    void showsWhatItMust_data()
    {
        QTest::addColumn<QString>("expected");
        QTest::newRow("name") << QStringLiteral("相関図・相関表と相関関係の検定");
        QTest::newRow("version")
            << QStringLiteral("バージョン %1").arg(QStringLiteral(SOUKAN_VERSION));
        QTest::newRow("licence") << QStringLiteral("MIT ライセンス");
        QTest::newRow("designed font") << QStringLiteral("ＭＳ Ｐゴシック");
        QTest::newRow("font used") << QStringLiteral("IPAPGothic");
        QTest::newRow("start") << QStringLiteral("ライプニッツ（ドイツ 1646～1716）");
        QTest::newRow("1 %") << QStringLiteral("カルダーノ（イタリア 1501～1576）");
        QTest::newRow("5 %") << QStringLiteral("ガリレオ・ガリレイ（イタリア 1564～1642）");
        QTest::newRow("none") << QStringLiteral("オイラー（スイス 1707～1783）");
        QTest::newRow("format") << QStringLiteral("/usr/share/doc/soukan/README.md");
        QTest::newRow("manual") << QStringLiteral("man soukan");
        QTest::newRow("column files") << QStringLiteral(".csv・.tsv のファイルと UTF-16");
        QTest::newRow("column choice") << QStringLiteral("列を選ぶ画面");
        QTest::newRow("paste") << QStringLiteral("貼り付け（Ctrl+V）");
        QTest::newRow("drop") << QStringLiteral("ドロップ");
        QTest::newRow("undo") << QStringLiteral("元に戻す（Ctrl+Z、表全体を1回分）");
        QTest::newRow("files by dialog") << QStringLiteral("ファイルを開く…");
        QTest::newRow("CSV") << QStringLiteral("CSV として書き出す…");
        QTest::newRow("export") << QStringLiteral("画像として保存…（PNG、SVG）、PDF として保存…");
        QTest::newRow("regression line") << QStringLiteral("回帰直線を表示");
        QTest::newRow("details") << QStringLiteral("詳しい結果…");
        QTest::newRow("results as text") << QStringLiteral("結果をテキストでコピー");
        QTest::newRow("browser edition") << QStringLiteral("ブラウザ版");
    }
    void showsWhatItMust()
    {
        QFETCH(QString, expected);
        QTest::keyClick(m_form.get(), Qt::Key_F1);
        QWidget *window = aboutWindow();
        QVERIFY(window);
        QVERIFY2(shownText(*window).contains(expected), qPrintable(shownText(*window)));
    }

    void everyTextFitsItsLabel()
    {
        QTest::keyClick(m_form.get(), Qt::Key_F1);
        QWidget *window = aboutWindow();
        QVERIFY(window);
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            QVERIFY2(label->height() >= label->heightForWidth(label->width()) || !label->wordWrap(),
                     qPrintable(label->objectName()));
            QVERIFY2(window->rect().contains(label->geometry()), qPrintable(label->objectName()));
        }
        // A school laptop's 1366 × 768 screen, less the panel and the title bar.
        QVERIFY2(window->height() <= 680, qPrintable(QString::number(window->height())));
    }

private:
    std::unique_ptr<TemporaryCurrentDir> m_dir;
    std::unique_ptr<Form1> m_form;
};

QTEST_MAIN(TestAboutWindow)
#include "test_about_window.moc"
