// The printer path through a real scheduler: both views printed through their 印刷 buttons onto
// a private cups-pdf queue, the page that comes out compared with the PDF file's page, queues
// that will not print, jobs a queue gives up after taking them, a scheduler that stops
// answering, and PDF として保存… beside a working queue.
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
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <QScopeGuard>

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

// Clicks 印刷 and waits up to `milliseconds` for a message box, answering it; the messages shown.
QList<ModalWindow> clickPrintAndWaitForAMessage(QWidget &view, int milliseconds)
{
    bool shown = false;
    return answerModals(
        [&] {
            QTest::mouseClick(control<QPushButton>(view, QStringLiteral("Command5")),
                              Qt::LeftButton);
            (void)QTest::qWaitFor([&] { return shown; }, milliseconds);
        },
        [&](QWidget *) { shown = true; });
}

// Counts the paint events a window and its children receive.
class PaintCounter : public QObject
{
public:
    PaintCounter(QWidget &window, int &paints) : m_paints(paints)
    {
        window.installEventFilter(this);
        for (QWidget *child : window.findChildren<QWidget *>())
            child->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_paints;
        return false;
    }

private:
    int &m_paints;
};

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
        // Taken by the queue is not yet printed.
        QCOMPARE(QToolTip::text(),
                 printedMessage(windowName(view), PrivateCups::queue(), PrintResult::Kind::Sent));
        QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(),
                                  printedMessage(windowName(view), PrivateCups::queue()), 20000);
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

    // A queue whose device cannot write takes the job, then cancels it within a second; a queue
    // stopped while the job waits keeps it: the note says only that the page was sent, and the
    // page is kept as a file with the reason, and not printed later.
    void aJobTheQueueDoesNotPrintIsKeptAsAFile_data()
    {
        QTest::addColumn<bool>("deviceFails");
        QTest::addColumn<int>("detour");
        QTest::newRow("cups-pdf cannot make its folder")
            << true << int(PrintResult::Detour::JobCanceled);
        QTest::newRow("queue stopped while the job waits")
            << false << int(PrintResult::Detour::JobStopped);
    }
    void aJobTheQueueDoesNotPrintIsKeptAsAFile()
    {
        QFETCH(bool, deviceFails);
        QFETCH(int, detour);
        TemporaryCurrentDir dir;
        const auto queueOption = [&](const QString &option) {
            return m_cups->client(
                QStringLiteral("lpadmin"),
                {QStringLiteral("-p"), PrivateCups::queue(), QStringLiteral("-o"), option});
        };
        // cups-pdf cannot make its output folder where a file stands at its name; a held job
        // waits until the queue has stopped.
        QVERIFY(deviceFails
                    ? m_cups->breakOutput()
                    : bool(queueOption(QStringLiteral("job-hold-until-default=indefinite"))));
        const auto restore = qScopeGuard([&] {
            if (deviceFails)
                m_cups->mendOutput();
            queueOption(QStringLiteral("job-hold-until-default=no-hold"));
            m_cups->client(QStringLiteral("cupsenable"), {PrivateCups::queue()});
        });
        const std::unique_ptr<QWidget> form = openView(View::Scatter);
        QVERIFY(form);
        const int before = m_cups->waitForPages(0, 0).size();

        QToolTip::hideText();
        bool shown = false;
        const QList<ModalWindow> modals = answerModals(
            [&] {
                QVERIFY(clickPrint(*form).isEmpty());
                QCOMPARE(QToolTip::text(),
                         printedMessage(QStringLiteral("相関図"), PrivateCups::queue(),
                                        PrintResult::Kind::Sent));
                if (!deviceFails)
                    QVERIFY(m_cups->client(QStringLiteral("cupsdisable"), {PrivateCups::queue()}));
                (void)QTest::qWaitFor([&] { return shown; }, 30000);
            },
            [&](QWidget *) { shown = true; });
        QVERIFY2(modals.size() == 1, qPrintable(m_cups->jobLog()));
        const QStringList kept = QDir::current().entryList({QStringLiteral("相関図_*.pdf")});
        QCOMPARE(kept.size(), 1);
        QCOMPARE(modals[0].text,
                 savedAsPdfMessage(QStringLiteral("相関図"), dir.filePath(kept[0]),
                                   PrintResult::Detour(detour), PrivateCups::queue()));
        QVERIFY(QToolTip::text() != printedMessage(QStringLiteral("相関図"), PrivateCups::queue()));
        // Nothing waits to print the page a second time when the queue is started again.
        QTRY_COMPARE_WITH_TIMEOUT(m_cups->pendingJobs(), QString(), 10000);
        QCOMPARE(m_cups->waitForPages(0, 0).size(), before);
    }

    // A scheduler that stops answering: the window paints and takes input meanwhile, and after a
    // few seconds the page is kept as a file with the reason.
    void aSchedulerThatStopsAnsweringFreezesNothing()
    {
        TemporaryCurrentDir dir;
        const std::unique_ptr<QWidget> form = openView(View::Scatter);
        QVERIFY(form);
        QVERIFY2(m_cups->freeze(), "the scheduler cannot be stopped");
        const auto thaw = qScopeGuard([&] { m_cups->thaw(); });

        auto *yymin = control<QLineEdit>(*form, QStringLiteral("yymin"));
        int ticks = 0;
        int paints = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
        ticker.start(100);
        PaintCounter counter(*form, paints);
        QTimer::singleShot(1000, [&] {
            QTest::keyClicks(yymin, QStringLiteral("5"));
            form->update();
        });
        QElapsedTimer elapsed;
        elapsed.start();
        const QList<ModalWindow> modals = clickPrintAndWaitForAMessage(*form, 20000);
        const qint64 took = elapsed.elapsed();

        QCOMPARE(modals.size(), 1);
        QVERIFY2(took < 10000, qPrintable(QString::number(took)));
        QVERIFY2(ticks >= 20, qPrintable(QString::number(ticks)));
        QVERIFY(paints > 0);
        QCOMPARE(yymin->text(), QStringLiteral("05"));
        const QStringList kept = QDir::current().entryList({QStringLiteral("相関図_*.pdf")});
        QCOMPARE(kept.size(), 1);
        QCOMPARE(modals[0].text, savedAsPdfMessage(QStringLiteral("相関図"), dir.filePath(kept[0]),
                                                   PrintResult::Detour::NoAnswer));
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
