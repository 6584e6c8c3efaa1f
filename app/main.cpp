// soukan: start-up creates the data entry window, whose Load fills the grid from the work file.
#include "app/quit_application.h"
#include "draw/designed_font.h"
#include "ui/form1.h"
#include "ui/qt_texts.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>

#include <unistd.h>

int main(int argc, char *argv[])
{
    // Layouts are fixed in pixels of 15 twips and fonts in points: both assume 96 DPI.
    if (qEnvironmentVariableIsEmpty("QT_FONT_DPI"))
        qputenv("QT_FONT_DPI", QByteArray("96"));
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime =
            QDir::tempPath() + QStringLiteral("/runtime-soukan-") + QString::number(getuid());
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    }
    QApplication application(argc, argv);
    soukan::installFontSubstitutes();
    soukan::installJapaneseQtTexts();
    soukan::Form1 form(&soukan::quitApplication);
    form.show();
    return application.exec();
}
