// Qt's own texts beside the windows' Japanese: the standard menu of a text box and the buttons
// of the question a file dialog asks before it replaces a file.
#include "ui/qt_texts.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <memory>

class TestQtTexts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(soukan::installJapaneseQtTexts()); }

    void textBoxMenuIsJapanese_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("text");
        QTest::newRow("undo") << 0 << QStringLiteral("元に戻す");
        QTest::newRow("paste") << 5 << QStringLiteral("貼り付け");
    }

    void textBoxMenuIsJapanese()
    {
        QFETCH(int, entry);
        QFETCH(QString, text);
        QLineEdit box;
        const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
        QVERIFY(menu->actions().size() > entry);
        QVERIFY2(menu->actions().at(entry)->text().startsWith(text),
                 qPrintable(menu->actions().at(entry)->text()));
    }

    void replaceQuestionIsAnsweredInJapanese()
    {
        QMessageBox box(QMessageBox::Question, QString(), QString(),
                        QMessageBox::Yes | QMessageBox::No);
        QVERIFY2(box.button(QMessageBox::Yes)->text().contains(QStringLiteral("はい")),
                 qPrintable(box.button(QMessageBox::Yes)->text()));
    }
};

QTEST_MAIN(TestQtTexts)
#include "test_qt_texts.moc"
