// The test result window; every place and size is the designed one in twips, divided by 15.
#include "ui/form4.h"

#include "draw/picture_box.h"
#include "ui/exact_test_window.h"
#include "ui/focus_frame.h"
#include "ui/message_box.h"
#include "ui/picture_text.h"
#include "ui/twips.h"
#include "ui/view_export.h"
#include "ui/window_builder.h"
#include "views/messages.h"
#include "views/report.h"
#include "views/summaries.h"
#include "views/window_tables.h"
#include "views/window_texts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <cstddef>

namespace soukan {
namespace {} // namespace

Form4::Form4(QWidget *parent)
    : DesignedWindow(windowBackground(form4Table()), EscapeKey::Ignored, {}, parent)
{
    setUpWindow(this, form4Table());
    buildControls();
    m_details = new ExactTestDetails(this, Picture1);
    m_copyText = new QAction(qtText(texts::kCopyResultText), this);
    m_copyText->setObjectName(QStringLiteral("CopyResultTextAction"));
    m_copyText->setEnabled(false);
    connect(m_copyText, &QAction::triggered, this,
            [this] { QApplication::clipboard()->setText(pictureText(Picture1)); });
    addContextAction(Picture1, m_copyText);
    Picture1->setFocus();

    connect(Command1, &QPushButton::clicked, this, &Form4::Command1_Click);
    new FocusFrame(this);

    // No 印刷 here, so no PDF: the report and the picture are copied or saved as images.
    addCopyShortcut(this, {new ViewExport(Picture1, qtText(texts::kReportDocument)),
                           new ViewExport(Picture2, qtText(texts::kVerdictPictureDocument))});
}

void Form4::buildControls()
{
    const BuiltControls built = soukan::buildControls(this, form4Table());
    Label1 = built.get<QLabel>("Label1");
    Command1 = built.get<QPushButton>("Command1");
    // A dialog's buttons take Enter by default; this window has no default button.
    Command1->setAutoDefault(false);
    Command1->setDefault(false);
    Picture1 = built.get<PictureBox>("Picture1");
    // Each box shows the picture its row names.
    Picture2 = built.get<PictureBox>("Picture2");
    Picture3 = built.get<PictureBox>("Picture3");
    Picture4 = built.get<PictureBox>("Picture4");
    Picture5 = built.get<PictureBox>("Picture5");
    // The stores lie below the window's edge: a screen reader reads only the picture shown.
    for (PictureBox *store : {Picture3, Picture4, Picture5})
        hidePictureFromAssistiveTech(store);
}

void Form4::Command1_Click()
{
    const TestReport report = readTestReport();
    if (report.problem) {
        showMessage(this, reportProblemMessage(*report.problem));
        return;
    }
    drawTestReport(Picture1->surface(), report.result);
    // The latest report in words: what a screen reader reads and 結果をテキストでコピー copies.
    setPictureText(Picture1, QString::fromStdString(reportSummary(report.result)));
    m_copyText->setEnabled(true);
    if (report.result.verdict) {
        const PictureBox *store = verdictStore(*report.result.verdict);
        Picture2->setPicture(*store->picture());
        Picture2->setAccessibleName(store->accessibleName());
        setPictureText(Picture2, store->accessibleName());
    }
    m_details->computed(report.pairs, report.result);
}

PictureBox *Form4::verdictStore(RTestVerdict verdict) const
{
    switch (verdict) {
    case RTestVerdict::CorrelatedAt1Percent:
        return Picture3;
    case RTestVerdict::CorrelatedAt5Percent:
        return Picture4;
    case RTestVerdict::NotCorrelated:
        break;
    }
    return Picture5;
}

} // namespace soukan
