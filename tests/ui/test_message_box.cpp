// Where a message box opens and how it breaks its lines.
#include "data/work_file.h"
#include "support/widget_test_support.h"
#include "ui/form1.h"

#include <QDir>
#include <QTest>

#include <memory>

using namespace soukan;

class TestMessageBox : public QObject
{
    Q_OBJECT
private slots:
    void startUpMessageOpensOverTheShownWindowUnwrapped_data();
    void startUpMessageOpensOverTheShownWindowUnwrapped();
};

void TestMessageBox::startUpMessageOpensOverTheShownWindowUnwrapped_data()
{
    QTest::addColumn<QByteArray>("workFile"); // "folder": a folder in its place
    QByteArray many;
    for (int i = 0; i < 150; ++i)
        many += QByteArray::number(i) + "\r\n";
    QTest::newRow("more than 120 lines") << many;
    QTest::newRow("a folder") << QByteArray("folder");
}

void TestMessageBox::startUpMessageOpensOverTheShownWindowUnwrapped()
{
    QFETCH(QByteArray, workFile);
    soukan::test::TemporaryCurrentDir here;
    if (workFile == "folder")
        QDir().mkdir(QString::fromUtf8(WorkFile::name));
    else
        soukan::test::writeFileBytes(QString::fromUtf8(WorkFile::name), workFile);
    std::unique_ptr<Form1> form;
    bool overShownForm = false;
    const auto seen = soukan::test::answerModals([&] { form = std::make_unique<Form1>([] {}); },
                                                 [&](QWidget *box) {
                                                     // Still inside the constructor: the window is
                                                     // known by its name.
                                                     const QWidget *parent = box->parentWidget();
                                                     overShownForm = parent &&
                                                                     parent->objectName() ==
                                                                         QLatin1String("Form1") &&
                                                                     parent->isVisible();
                                                 });
    QCOMPARE(seen.size(), 1);
    QVERIFY(overShownForm);
    // The message's own line breaks, each set where a Japanese phrase ends, and no other.
    QVERIFY(seen[0].lines.own > 1);
    QCOMPARE(seen[0].lines.shown, seen[0].lines.own);
}

QTEST_MAIN(TestMessageBox)
#include "test_message_box.moc"
