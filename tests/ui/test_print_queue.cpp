// The printer path through a real scheduler: both views printed through their 印刷 buttons onto
// a private cups-pdf queue, the page that comes out compared with the PDF file's page, queues
// that will not print, and PDF として保存… beside a working queue.
#include "draw/picture_box.h"
#include "draw/printer_page.h"
#include "printer_of.h"
#include "support/message_texts.h"
#include "support/printed_page.h"
#include "support/private_cups.h"
#include "support/widget_test_support.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/view_export.h"

#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <memory>

using namespace soukan;
using namespace soukan::test;

namespace {

enum class View
{
    Scatter,
    Table
};

std::unique_ptr<QWidget> openView(View view)
{
    std::unique_ptr<QWidget> form;
    if (view == View::Scatter)
        form = std::make_unique<Form3>([] {});
    else
        form = std::make_unique<Form2>([] {});
    if (!showActive(*form))
        return {};
    writeWorkFile({"10", "10", "30", "20", "80", "45"});
    typeRanges(*form, {"100", "0", "50", "0"});
    return form;
}

QList<ModalWindow> clickPrint(QWidget &view)
{
    return answerModals([&] {
        QTest::mouseClick(control<QPushButton>(view, QStringLiteral("Command5")), Qt::LeftButton);
    });
}

QString windowName(View view)
{
    return view == View::Scatter ? QStringLiteral("相関図") : QStringLiteral("相関表");
}

} // namespace

Q_DECLARE_METATYPE(View)

class TestPrintQueue : public QObject
{
    Q_OBJECT

    std::unique_ptr<PrivateCups> m_cups;

private slots:
    void initTestCase()
    {
        if (const QString reason = PrivateCups::whyItCannotRun(); !reason.isEmpty())
            QSKIP(qPrintable(reason));
        m_cups = std::make_unique<PrivateCups>();
        if (const QString problem = m_cups->start(); !problem.isEmpty())
            QFAIL(qPrintable(problem));
    }
    void cleanupTestCase() { m_cups.reset(); }

    void eachViewPrintsThroughTheQueue_data()
    {
        QTest::addColumn<View>("view");
        QTest::newRow("scatter diagram") << View::Scatter;
        QTest::newRow("correlation table") << View::Table;
    }
    void eachViewPrintsThroughTheQueue()
    {
        QFETCH(View, view);
        TemporaryCurrentDir dir;
        const std::unique_ptr<QWidget> form = openView(view);
        QVERIFY(form);
        const int before = m_cups->waitForPages(0, 0).size();
        Printer &page = printerOf(*form);

        // A first print leaves the page settings that every later print of this view starts
        // from, so that the queue's page and the file's page have the same look.
        page.setOutputPdf(dir.filePath(QStringLiteral("first.pdf")));
        clickPrint(*form);
        page.setOutputPdf(QString());
        QToolTip::hideText();
        QVERIFY(clickPrint(*form).isEmpty());
        QCOMPARE(QToolTip::text(), printedMessage(windowName(view), PrivateCups::queue()));
        const QStringList pages = m_cups->waitForPages(before + 1);
        QVERIFY2(pages.size() == before + 1, qPrintable(m_cups->errorLog()));
        QVERIFY(
            m_cups
                ->client(QStringLiteral("lpstat"),
                         {QStringLiteral("-W"), QStringLiteral("completed"), QStringLiteral("-o")})
                ->contains(PrivateCups::queue() + QLatin1Char('-')));
        // Nothing was kept as a file beside the work file.
        QCOMPARE(QDir::current().entryList({QStringLiteral("*.pdf")}),
                 QStringList{QStringLiteral("first.pdf")});

        const QString file = dir.filePath(QStringLiteral("file.pdf"));
        page.setOutputPdf(file);
        clickPrint(*form);
        page.setOutputPdf(QString());
        const QImage fromQueue = renderPdfPage(pages.last(), 100);
        const QImage fromFile = renderPdfPage(file, 100);
        QVERIFY(!fromQueue.isNull() && !fromFile.isNull());
        const double agreement = pageAgreement(fromQueue, fromFile);
        QVERIFY2(agreement > 0.97, qPrintable(QString::number(agreement)));
    }

    void aQueueThatWillNotPrintKeepsThePageAsAFile_data()
    {
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QString>("restart");
        QTest::addColumn<int>("detour");
        QTest::newRow("stopped") << "cupsdisable"
                                 << "cupsenable" << int(PrintResult::Detour::QueueStopped);
        QTest::newRow("rejecting jobs") << "cupsreject"
                                        << "cupsaccept" << int(PrintResult::Detour::QueueRejecting);
    }
    void aQueueThatWillNotPrintKeepsThePageAsAFile()
    {
        QFETCH(QString, stop);
        QFETCH(QString, restart);
        QFETCH(int, detour);
        TemporaryCurrentDir dir;
        const std::unique_ptr<QWidget> form = openView(View::Scatter);
        QVERIFY(form);
        const int before = m_cups->waitForPages(0, 0).size();
        QVERIFY(m_cups->client(stop, {PrivateCups::queue()}));

        QToolTip::hideText();
        const QList<ModalWindow> modals = clickPrint(*form);
        QVERIFY(m_cups->client(restart, {PrivateCups::queue()}));

        QCOMPARE(modals.size(), 1);
        const QStringList kept = QDir::current().entryList({QStringLiteral("相関図_*.pdf")});
        QCOMPARE(kept.size(), 1);
        QCOMPARE(modals[0].text,
                 savedAsPdfMessage(QStringLiteral("相関図"), dir.filePath(kept[0]),
                                   PrintResult::Detour(detour), PrivateCups::queue()));
        QVERIFY(!QToolTip::isVisible());
        QCOMPARE(m_cups->pendingJobs(), QString());
        QCOMPARE(m_cups->waitForPages(0, 0).size(), before);
    }

    void pdfSaveWritesTheQueuesPageToTheChosenFile_data()
    {
        QTest::addColumn<View>("view");
        QTest::newRow("scatter diagram") << View::Scatter;
        QTest::newRow("correlation table") << View::Table;
    }
    void pdfSaveWritesTheQueuesPageToTheChosenFile()
    {
        QFETCH(View, view);
        TemporaryCurrentDir dir;
        const std::unique_ptr<QWidget> form = openView(view);
        QVERIFY(form);
        Printer &page = printerOf(*form);
        page.setOutputPdf(dir.filePath(QStringLiteral("first.pdf")));
        clickPrint(*form);
        page.setOutputPdf(QString());
        const int before = m_cups->waitForPages(0, 0).size();

        const QString chosen = dir.filePath(QStringLiteral("chosen.pdf"));
        auto *exporter =
            form->findChild<PictureBox *>(QStringLiteral("Picture1"))->findChild<ViewExport *>();
        exporter->setSaveDialog([&](QWidget *, const SaveRequest &) {
            return std::optional<SaveChoice>({chosen, ExportFormat::Pdf});
        });
        const QList<ModalWindow> modals = answerModals([&] { exporter->saveAsPdf(); });
        QCOMPARE(modals.size(), 1);
        QCOMPARE(modals[0].text, savedAsPdfMessage(windowName(view), chosen));
        QCOMPARE(m_cups->pendingJobs(), QString());
        QCOMPARE(m_cups->waitForPages(0, 0).size(), before);

        // 印刷 goes to the queue again, with the page the file holds.
        QVERIFY(clickPrint(*form).isEmpty());
        const QStringList pages = m_cups->waitForPages(before + 1);
        QVERIFY2(pages.size() == before + 1, qPrintable(m_cups->errorLog()));
        const QImage fromQueue = renderPdfPage(pages.last(), 100);
        const QImage fromFile = renderPdfPage(chosen, 100);
        QVERIFY(!fromQueue.isNull() && !fromFile.isNull());
        const double agreement = pageAgreement(fromQueue, fromFile);
        QVERIFY2(agreement > 0.97, qPrintable(QString::number(agreement)));
    }
};

QTEST_MAIN(TestPrintQueue)
#include "test_print_queue.moc"
