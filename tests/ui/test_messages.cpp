// The Japanese texts for data sets that the work file does not give, the grid box names and
// what became of a print.
#include "data/work_file.h"
#include "support/widget_test_support.h"
#include "ui/form1.h"
#include "ui/messages.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

#include <memory>

#include <cerrno>
#include <cstring>

using namespace soukan;

// Lets a PrintResult travel in a QVariant, which the result column and its QFETCH need. It has to
// stand at global scope, ahead of the first use.
Q_DECLARE_METATYPE(PrintResult)

class TestMessages : public QObject
{
    Q_OBJECT
private slots:
    void gridBoxNames_data();
    void gridBoxNames();
    void pairReadErrors_data();
    void pairReadErrors();
    void startUpMessageOpensOverTheShownWindowUnwrapped_data();
    void startUpMessageOpensOverTheShownWindowUnwrapped();
    void systemReasonsAreJapanese();
    void fileMessagesNameTheLine_data();
    void fileMessagesNameTheLine();
    void printResults_data();
    void printResults();
};

// Boxes run in pairs: the number is index / 2 + 1, and an even index is χ, an odd one ｙ. Index 5
// gives 5 / 2 + 1 = 3 and is odd, so DATA3 の ｙ; 119 gives DATA60, the last pair.
void TestMessages::gridBoxNames_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    // The two letters are written as escapes because the Greek chi and the full-width y are easily
    // mistaken for the Latin x and y.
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
    // Lines alternate between χ and ｙ, so the sixth line is the ｙ of the third pair.
    QTest::newRow("letters") << Lines("1\r\n2\r\n3\r\n4\r\n5\r\nabc\r\n")
                             << QStringLiteral(
                                    "DATA3 "
                                    "のｙの値「abc」は数値として読めません。\n数値は半角の数字で入"
                                    "力してください（全角の「１２．５」などは読めません）。");
    // Blanks count as a value that is not a number and are quoted as they stand, while the next
    // row's truly empty line gets a message of its own.
    QTest::newRow("blanks only") << Lines("  \r\n2\r\n")
                                 << QStringLiteral(
                                        "DATA1 のχの値「  "
                                        "」は数値として読めません。\n数値は半角の数字で入力してくだ"
                                        "さい（全角の「１２．５」などは読めません）。");
    QTest::newRow("empty line") << Lines("1\r\n\r\n") << QStringLiteral("DATA1 のｙの値が空です。");
    // A well-formed number, but a single-precision value ends near 3.4e38, so it is refused for
    // its size and not for its form.
    QTest::newRow("beyond the single range")
        << Lines("1e39\r\n2\r\n")
        << QStringLiteral("DATA1 のχの値「1e39」は大きすぎて扱えません。");
    // Nine lines make four whole pairs and a fifth χ without its ｙ.
    QTest::newRow("missing last y") << Lines("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n")
                                    << QStringLiteral("DATA5 のｙの値がありません。");
    // 122 lines are 61 pairs, one more than the 60 allowed, so the message names DATA61 as the
    // first pair left out.
    QByteArray many;
    for (int i = 0; i < 122; ++i)
        many += "1\r\n";
    QTest::newRow("more than 60 pairs")
        << many << QStringLiteral("データが 60 組を超えています。DATA61 からは扱えません。");
    // The valid first line moves the error to the ｙ of DATA1. The quotation stops after 40
    // characters and gives the full length, which keeps a damaged file from filling the message
    // box.
    QTest::newRow("a huge non-number is quoted in part")
        << "1\r\n" + QByteArray(5000, 'x') + "\r\n"
        << QStringLiteral("DATA1 のｙの値「") + QString(40, 'x') +
               QStringLiteral(
                   "…（5000 文字）」は数値として読めません。\n"
                   "数値は半角の数字で入力してください（全角の「１２．５」などは読めません）。");
    // This word is a mark for the test and not file content: pairReadErrors writes no file when it
    // sees it.
    QTest::newRow("no work file")
        << Lines("missing")
        << QStringLiteral(
               "ファイル「sagyoFile.txt」を読み込めませんでした。\nファイルが見つかりません。");
}

void TestMessages::pairReadErrors()
{
    QFETCH(QByteArray, workFile);
    QFETCH(QString, message);
    // The folder exists only inside this lambda and is gone before the message is made, so the
    // result must carry all that the message needs.
    const PairReadResult result = [&] {
        soukan::test::TemporaryCurrentDir here;
        // The work file has a relative name, so it is written after the temporary folder has
        // become the current one and read before that folder goes.
        if (workFile != "missing")
            soukan::test::writeFileBytes(QString::fromUtf8(WorkFile::name), workFile);
        return readPairs();
    }();
    // The error is dereferenced on the next line, so a read that wrongly succeeds has to end the
    // test here.
    QVERIFY(result.error);
    QCOMPARE(pairReadErrorMessage(*result.error), message);
}

void TestMessages::startUpMessageOpensOverTheShownWindowUnwrapped_data()
{
    QTest::addColumn<QByteArray>("workFile"); // "folder": a folder in its place
    QByteArray many;
    // 150 lines exceed the 120 values of 60 pairs, so the constructor has something to report.
    for (int i = 0; i < 150; ++i)
        many += QByteArray::number(i) + "\r\n";
    QTest::newRow("more than 120 lines") << many;
    QTest::newRow("a folder") << QByteArray("folder");
}

void TestMessages::startUpMessageOpensOverTheShownWindowUnwrapped()
{
    QFETCH(QByteArray, workFile);
    soukan::test::TemporaryCurrentDir here;
    // A folder under the work file's name exists but cannot be read as a file, which is a
    // different failure from a missing one.
    if (workFile == "folder")
        QDir().mkdir(QString::fromUtf8(WorkFile::name));
    else
        soukan::test::writeFileBytes(QString::fromUtf8(WorkFile::name), workFile);
    // Declared outside the lambda so that the window lives on after answerModals returns.
    std::unique_ptr<Form1> form;
    bool overShownForm = false;
    const auto seen = soukan::test::answerModals([&] { form = std::make_unique<Form1>([] {}); },
                                                 [&](QWidget *box) {
                                                     // Still inside the constructor: the window is
                                                     // known by its name.
                                                     const QWidget *parent = box->parentWidget();
                                                     // Recorded while the box is open, since its parent
                                                     // and visibility can only be asked then. The null
                                                     // test comes first, so a box without a parent gives
                                                     // false.
                                                     overShownForm = parent &&
                                                                     parent->objectName() ==
                                                                         QLatin1String("Form1") &&
                                                                     parent->isVisible();
                                                 });
    // Exactly one box: none would mean the error went unreported, and two that it was reported
    // twice. It also guards the index used below.
    QCOMPARE(seen.size(), 1);
    QVERIFY(overShownForm);
    // The message's own line breaks, each set where a Japanese phrase ends, and no other.
    QVERIFY(seen[0].lines.own > 1);
    // If the box wrapped a line by itself, more lines would be shown than the text has.
    QCOMPARE(seen[0].lines.shown, seen[0].lines.own);
}

void TestMessages::systemReasonsAreJapanese()
{
    // Every errno, so that no English strerror text reaches a Japanese message.
    const QRegularExpression english(QStringLiteral("[A-Za-z]{3,}"));
    // Linux numbers its errors from 1 to 133. Zero is left out because it means success.
    for (int error = 1; error < 134; ++error) {
        const FileError file = errorFromErrno(error, "data.txt");
        // Both actions are tried for each number, because the reason is made from the action as
        // well as from the error.
        for (const FileAction action : {FileAction::Read, FileAction::Append}) {
            const QString reason = fileErrorReason(file, action);
            // Three Latin letters in a row fail, so even a short English word is caught, while one
            // or two letters may stand in a Japanese sentence.
            QVERIFY2(!reason.contains(english), qPrintable(reason));
            // The system's own text is looked for as well, because under another locale it need
            // not contain Latin letters.
            QVERIFY2(!reason.contains(QString::fromLocal8Bit(std::strerror(error))),
                     qPrintable(reason));
        }
    }
    // The loop only shows what a reason must not contain, so these two comparisons fix the exact
    // wording, one for each action.
    QCOMPARE(fileErrorReason(errorFromErrno(ELOOP, "x"), FileAction::Read),
             QStringLiteral("リンクが多すぎるか、循環しています"));
    QCOMPARE(fileErrorReason(errorFromErrno(ENAMETOOLONG, "x"), FileAction::Append),
             QStringLiteral("ファイル名が長すぎます"));
}

void TestMessages::fileMessagesNameTheLine_data()
{
    // The kind travels as int because its enum is not declared as a metatype here; the test casts
    // it back.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");
    // -1 stands for no particular line, and the message then names none.
    QTest::newRow("not text") << int(FileErrorKind::NotText) << -1
                              << QStringLiteral("ファイル「d.txt」を読み込めませんでした。\n"
                                                "Shift_JIS（CP932）や UTF-8 "
                                                "のテキストファイルではありません。");
    // Lines are counted from zero in the error and from one in the message, so 4 is shown as 5 行目.
    QTest::newRow("line too long")
        << int(FileErrorKind::LineTooLong) << 4
        << QStringLiteral("ファイル「d.txt」を読み込めませんでした。\n"
                          "5 行目が長すぎます（1 行は 65536 バイトまでです）。");
    QTest::newRow("layouts mixed")
        << int(FileErrorKind::MixedLayout) << 2
        << QStringLiteral("ファイル「d.txt」を読み込めませんでした。\n"
                          "3 行目の形式がその前の行と違います。1 行に 1 つの値か、1 行に χ とｙの "
                          "2 つの値（コンマ、セミコロンまたはタブで区切る）のどちらかにそろえてく"
                          "ださい。");
}

void TestMessages::fileMessagesNameTheLine()
{
    QFETCH(int, kind);
    QFETCH(int, line);
    QFETCH(QString, message);
    // The values follow the order of FileError's members. The last, 65536, is the limit that the
    // line-too-long message quotes; the other two rows carry it too, and their messages leave it
    // out.
    const FileError error{FileErrorKind(kind), "d.txt", line, 0, 65536};
    QCOMPARE(fileErrorMessage(error, FileAction::Read), message);
}

void TestMessages::printResults_data()
{
    using Kind = PrintResult::Kind;
    using Detour = PrintResult::Detour;
    using Failure = PrintResult::Failure;
    QTest::addColumn<PrintResult>("result");
    QTest::addColumn<QString>("message");
    // Every row gets a printer name and a file path, even where the message must not mention them.
    // The plain PDF row thus also shows that "Office" stays out of it.
    const auto result = [](Kind kind, Detour detour, Failure failure, const QString &name) {
        PrintResult r;
        r.kind = kind;
        r.detour = detour;
        r.failure = failure;
        r.documentName = name;
        r.printerName = QStringLiteral("Office");
        r.filePath = QStringLiteral("/home/a/相関図_20260101-120000.pdf");
        return r;
    };
    // The shared end of all the saved messages; a row with a detour puts its reason and a line
    // break before it.
    const QString saved = QStringLiteral(
        "「相関図」をPDFファイルに保存しました。\n保存先：/home/a/相関図_20260101-120000.pdf");
    const QString failed = QStringLiteral("「相関図」を印刷できませんでした。\n");
    const QString notCreated =
        QStringLiteral("PDFファイル「/home/a/相関図_20260101-120000.pdf」を作成できませんでした。");
    const QString diagram = QStringLiteral("相関図");

    // clang-format off
    QTest::newRow("printed")
        << result(Kind::Printed, Detour::None, Failure::None, QStringLiteral("相関表"))
        << QStringLiteral("「相関表」をプリンター「Office」で印刷しました。");
    // A PDF that was asked for is no detour to explain, so the message is the plain one.
    QTest::newRow("saved: a PDF was asked for")
        << result(Kind::SavedAsPdf, Detour::PdfAsked, Failure::None, diagram) << saved;
    QTest::newRow("saved: no printer")
        << result(Kind::SavedAsPdf, Detour::NoPrinter, Failure::None, diagram)
        << QStringLiteral("プリンターが見つかりません。\n") + saved;
    // A stopped queue and one that rejects jobs have separate sentences, since the user has to put
    // them right differently.
    QTest::newRow("saved: queue stopped")
        << result(Kind::SavedAsPdf, Detour::QueueStopped, Failure::None, diagram)
        << QStringLiteral("プリンター「Office」は停止しています。\n") + saved;
    QTest::newRow("saved: queue rejects jobs")
        << result(Kind::SavedAsPdf, Detour::QueueRejecting, Failure::None, diagram)
        << QStringLiteral("プリンター「Office」は印刷を受け付けていません。\n") + saved;
    QTest::newRow("saved: job refused")
        << result(Kind::SavedAsPdf, Detour::JobRefused, Failure::None, diagram)
        << QStringLiteral("プリンター「Office」に送れませんでした。\n") + saved;
    // A failure with no detour has two parts: the sentence that names the document, then the
    // cause.
    QTest::newRow("failed: nothing drawn")
        << result(Kind::Failed, Detour::None, Failure::NoPage, diagram)
        << failed + QStringLiteral("印刷するページがありません。");
    QTest::newRow("failed: page not made")
        << result(Kind::Failed, Detour::None, Failure::PageNotMade, diagram)
        << failed + QStringLiteral("ページを作れませんでした。");
    // Failing to write the file and failing to create it are worded differently: 書けませんでした here,
    // 作成できませんでした in the rows that follow.
    QTest::newRow("failed: the PDF asked for not written")
        << result(Kind::Failed, Detour::PdfAsked, Failure::PdfNotWritten, diagram)
        << failed + QStringLiteral("PDFファイル「/home/a/相関図_20260101-120000.pdf」を書けませんでした。");
    // Two things went wrong, and the parts come in the order they happened: the failed print, why
    // no printer was used, then why the PDF could not replace it.
    QTest::newRow("failed: no printer, PDF not created")
        << result(Kind::Failed, Detour::NoPrinter, Failure::PdfNotCreated, diagram)
        << failed + QStringLiteral("プリンターが見つかりません。\n") + notCreated;
    QTest::newRow("failed: job refused, PDF not created")
        << result(Kind::Failed, Detour::JobRefused, Failure::PdfNotCreated, diagram)
        << failed + QStringLiteral("プリンター「Office」に送れませんでした。\n") + notCreated;
    // An empty document name falls back to 印刷, so the brackets are never left empty.
    QTest::newRow("a document without a name")
        << result(Kind::Failed, Detour::None, Failure::NoPage, QString())
        << QStringLiteral("「印刷」を印刷できませんでした。\n印刷するページがありません。");
    // clang-format on
}

void TestMessages::printResults()
{
    QFETCH(PrintResult, result);
    QFETCH(QString, message);
    QCOMPARE(printResultMessage(result), message);
}

// Supplies main() with a QApplication, which the test that opens a Form1 needs.
QTEST_MAIN(TestMessages)
#include "test_messages.moc"
