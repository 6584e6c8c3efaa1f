// The bare counterpart of the application's start: the same data entry window built from plain
// widgets, its grid filled from the work file, shown until the program is told to end.
#include "bench/bare_windows.h"

#include <QApplication>
#include <QFont>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"), {QStringLiteral("IPAPGothic")});
    const std::unique_ptr<QWidget> window = bare::form1();
    window->show();
    return application.exec();
}
