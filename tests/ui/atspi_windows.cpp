// The windows a screen reader meets after a test, left open for the AT-SPI check: 相関図 drawn
// from 60 pairs, and 検定 with its report and verdict. Prints "ready" once they are shown and
// ends when its input closes.
#include "support/widget_test_support.h"
#include "ui/form3.h"
#include "ui/form4.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

using namespace soukan;
using namespace soukan::test;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TemporaryCurrentDir dir;
    // 60 pairs with χ from 140 to 189 and ｙ from 30 to 79.
    QStringList lines;
    for (int k = 0; k < 60; ++k)
        lines << QString::number(140 + k % 50) << QString::number(30 + (k * 7 + k / 3) % 50);
    writeWorkFile(lines);

    Form3 diagram([] {});
    diagram.setModal(false);
    diagram.show();
    control<QPlainTextEdit>(diagram, "xxmax")->setPlainText(QStringLiteral("190"));
    control<QLineEdit>(diagram, "xxmin")->setText(QStringLiteral("140"));
    control<QLineEdit>(diagram, "yymax")->setText(QStringLiteral("80"));
    control<QLineEdit>(diagram, "yymin")->setText(QStringLiteral("30"));
    control<QPushButton>(diagram, "Command1")->click();

    Form4 test;
    test.setModal(false);
    test.show();
    control<QPushButton>(test, "Command1")->click();

    std::puts("ready");
    std::fflush(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char byte = 0;
        if (read(STDIN_FILENO, &byte, 1) <= 0)
            app.quit();
    });
    // Never left behind by a check that died.
    QTimer::singleShot(60000, &app, &QApplication::quit);
    return app.exec();
}
