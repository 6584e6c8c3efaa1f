// The Japanese texts for data sets that the work file does not give, the grid box names and
// what became of a print.
#include "data/work_file.h"
#include "support/widget_test_support.h"
#include "ui/messages.h"

#include <QTest>

using namespace soukan;

Q_DECLARE_METATYPE(soukan::PrintResult)

class TestMessages : public QObject
{
    Q_OBJECT
private slots:
    void gridBoxNames_data();
    void gridBoxNames();
    void pairReadErrors_data();
    void pairReadErrors();
    void printResults_data();
    void printResults();
};

void TestMessages::gridBoxNames_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::newRow("Text1(0)") << 0 << QStringLiteral("DATA1 の\u03C7");
    QTest::newRow("Text1(5)") << 5 << QStringLiteral("DATA3 の\uFF59");
    QTest::newRow("Text1(60)") << 60 << QStringLiteral("DATA31 の\u03C7");
    QTest::newRow("Text1(119)") << 119 << QStringLiteral("DATA60 の\uFF59");
}

void TestMessages::gridBoxNames()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QCOMPARE(gridBoxName(index), name);
}

void TestMessages::pairReadErrors_data()
{
    QTest::addColumn<QByteArray>("workFile");
    QTest::addColumn<QString>("message");
    using Lines = QByteArray;
    QTest::newRow("letters") << Lines("1\r\n2\r\n3\r\n4\r\n5\r\nabc\r\n")
                             << QStringLiteral("DATA3 のｙの値「abc」は数値として読めません。");
    QTest::newRow("blanks only") << Lines("  \r\n2\r\n")
                                 << QStringLiteral("DATA1 のχの値「  」は数値として読めません。");
    QTest::newRow("empty line") << Lines("1\r\n\r\n") << QStringLiteral("DATA1 のｙの値が空です。");
    QTest::newRow("beyond the single range")
        << Lines("1e39\r\n2\r\n")
        << QStringLiteral("DATA1 のχの値「1e39」は大きすぎて扱えません。");
    QTest::newRow("missing last y") << Lines("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n")
                                    << QStringLiteral("DATA5 のｙの値がありません。");
    QByteArray many;
    for (int i = 0; i < 122; ++i)
        many += "1\r\n";
    QTest::newRow("more than 60 pairs")
        << many << QStringLiteral("データが 60 組を超えています。DATA61 からは扱えません。");
    QTest::newRow("no work file")
        << Lines("missing")
        << QStringLiteral(
               "ファイル「sagyoFile.txt」を読み込めませんでした。\nファイルが見つかりません。");
}

void TestMessages::pairReadErrors()
{
    QFETCH(QByteArray, workFile);
    QFETCH(QString, message);
    const PairReadResult result = [&] {
        soukan::test::TemporaryCurrentDir here;
        if (workFile != "missing")
            soukan::test::writeFileBytes(QString::fromUtf8(WorkFile::name), workFile);
        return readPairs();
    }();
    QVERIFY(result.error);
    QCOMPARE(pairReadErrorMessage(*result.error), message);
}

void TestMessages::printResults_data()
{
    using Kind = PrintResult::Kind;
    using Problem = PrintResult::Problem;
    QTest::addColumn<PrintResult>("result");
    QTest::addColumn<QString>("message");
    const auto row = [](const char *name, Kind kind, Problem fallback, Problem failure,
                        const QString &document, const QString &message) {
        PrintResult result;
        result.kind = kind;
        result.documentName = document;
        result.printerName = QStringLiteral("Office");
        result.refusedPrinter = QStringLiteral("Lab");
        result.filePath = QStringLiteral("/tmp/a.pdf");
        result.fallback = fallback;
        result.failure = failure;
        QTest::newRow(name) << result << message;
    };
    const QString map = QStringLiteral("相関図");
    row("printed", Kind::Printed, Problem::None, Problem::None, map,
        QStringLiteral("「相関図」をプリンター「Office」で印刷しました。"));
    row("PDF asked for", Kind::SavedAsPdf, Problem::None, Problem::None, map,
        QStringLiteral("「相関図」をPDFファイルに保存しました。\n保存先：/tmp/a.pdf"));
    row("no printer", Kind::SavedAsPdf, Problem::NoPrinter, Problem::None, QStringLiteral("相関表"),
        QStringLiteral(
            "プリンターが見つかりません。\n「相関表」をPDFファイルに保存しました。\n保存先："
            "/tmp/a.pdf"));
    row("printer would not start", Kind::SavedAsPdf, Problem::PrinterWouldNotStart, Problem::None,
        map,
        QStringLiteral("プリンター「Lab」で印刷を始められませんでした。\n"
                       "「相関図」をPDFファイルに保存しました。\n保存先：/tmp/a.pdf"));
    row("PDF not created", Kind::Failed, Problem::None, Problem::PdfNotCreated, map,
        QStringLiteral("「相関図」を印刷できませんでした。\n"
                       "PDFファイル「/tmp/a.pdf」を作成できませんでした。"));
    row("no printer, PDF not created", Kind::Failed, Problem::NoPrinter, Problem::PdfNotCreated,
        map,
        QStringLiteral("「相関図」を印刷できませんでした。\nプリンターが見つかりません。\n"
                       "PDFファイル「/tmp/a.pdf」を作成できませんでした。"));
    row("PDF not written", Kind::Failed, Problem::None, Problem::PdfNotWritten, map,
        QStringLiteral("「相関図」を印刷できませんでした。\n"
                       "PDFファイル「/tmp/a.pdf」を書けませんでした。"));
    row("not sent", Kind::Failed, Problem::None, Problem::PrinterNotSent, map,
        QStringLiteral("「相関図」を印刷できませんでした。\n"
                       "プリンター「Office」に送れませんでした。"));
    row("nothing drawn, unnamed", Kind::Failed, Problem::None, Problem::NothingDrawn, QString(),
        QStringLiteral("「印刷」を印刷できませんでした。\n印刷するページがありません。"));
}

void TestMessages::printResults()
{
    QFETCH(PrintResult, result);
    QFETCH(QString, message);
    QCOMPARE(printResultMessage(result), message);
}

QTEST_MAIN(TestMessages)
#include "test_messages.moc"
