// The printing library opened at the first print: found whole, or refused with the reason.
#include "draw/cups_library.h"

#include <QTest>

using namespace soukan;

// Each row from load_data feeds load, which checks both halves of the result: a function table
// exactly when the file is usable, a problem text exactly when it is not.
class TestCupsLibrary : public QObject
{
    Q_OBJECT

private slots:
    void load_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("usable");
        QTest::addColumn<QString>("named");
        QTest::newRow("the printing library")
            << QString::fromLatin1(kCupsLibraryFile) << true << QString();
        QTest::newRow("missing") << QStringLiteral("libsoukan-missing.so.2") << false
                                 << QStringLiteral("libsoukan-missing.so.2");
        // A library without the functions: the first one missing is named.
        QTest::newRow("another library")
            << QStringLiteral("libm.so.6") << false << QStringLiteral("cupsGetNamedDest");
    }

    void load()
    {
        QFETCH(QString, file);
        QFETCH(bool, usable);
        QFETCH(QString, named);
        // The Latin-1 bytes are a temporary that lives until the end of this statement, so the
        // pointer is valid during the call only.
        const CupsLibrary library = loadCupsLibrary(file.toLatin1().constData());
        QCOMPARE(library.functions != nullptr, usable);
        QCOMPARE(library.problem.empty(), usable);
        QVERIFY2(QString::fromStdString(library.problem).contains(named), library.problem.c_str());
        if (usable) {
            const CupsFunctions &f = *library.functions;
            // The reference is taken on the usable row alone, where the pointer was just checked.
            // One null entry among the ten fails here.
            QVERIFY(f.getNamedDest && f.freeDests && f.getOption && f.lastError &&
                    f.lastErrorString && f.createJob && f.startDocument && f.writeRequestData &&
                    f.finishDocument && f.cancelJob);
            // The call without a file name must find a library too.
            QVERIFY(cupsLibrary().functions);
        }
    }
};

QTEST_APPLESS_MAIN(TestCupsLibrary)
#include "test_cups_library.moc"
