// The test result window; every place and size is the designed one in twips, divided by 15.
#include "ui/form4.h"

#include "draw/designed_font.h"
#include "draw/picture_box.h"
#include "ui/accessible_names.h"
#include "ui/designed_controls.h"
#include "ui/exact_test_window.h"
#include "ui/focus_frame.h"
#include "ui/message_box.h"
#include "ui/twips.h"
#include "ui/view_export.h"
#include "views/messages.h"
#include "views/report.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <array>
#include <cstddef>

namespace soukan {
namespace {

const QColor kFormBackground(0xC0, 0xC0, 0xFF);

enum class VerdictPicture
{
    Start,
    OnePercent,
    FivePercent,
    NoCorrelation
};

// Decoded once per process; every opening of the window shares the same images.
const QImage &verdictPicture(VerdictPicture which)
{
    static const std::array<QImage, 4> pictures = {
        QImage(QStringLiteral(":/pictures/start.bmp")),
        QImage(QStringLiteral(":/pictures/one_percent.bmp")),
        QImage(QStringLiteral(":/pictures/five_percent.bmp")),
        QImage(QStringLiteral(":/pictures/no_correlation.bmp")),
    };
    return pictures[static_cast<std::size_t>(which)];
}

} // namespace

Form4::Form4(QWidget *parent) : DesignedWindow(kFormBackground, EscapeKey::Ignored, {}, parent)
{
    setUpWindow(this, QStringLiteral("Form4"), QStringLiteral("相関関係の検定結果の表示"),
                twipsSize(8895, 5265));

    buildControls();
    m_details = new ExactTestDetails(this, Picture1);
    // Label1 has its place in the order but, as every label, never takes the focus.
    setTabChain({Picture1, Label1, Command1, Picture2, Picture3, Picture4, Picture5});
    Picture1->setFocus();

    connect(Command1, &QPushButton::clicked, this, &Form4::Command1_Click);
    nameControls(this);
    new FocusFrame(this);

    // No 印刷 here, so no PDF: the report and the picture are copied or saved as images.
    addCopyShortcut(this, {new ViewExport(Picture1, QStringLiteral("検定結果")),
                           new ViewExport(Picture2, QStringLiteral("検定結果の絵"))});
}

void Form4::buildControls()
{
    Label1 = makeLabel(this, QStringLiteral("Label1"), twipsRect(480, 120, 4095, 495),
                       QStringLiteral("相関関係の検定結果"),
                       {.font = designedFont(20.25, true),
                        .text = QColor(0x80, 0x00, 0x80),
                        .background = QColor(0xFF, 0xC0, 0xFF),
                        .bordered = true});

    Command1 = makeButton(this, QStringLiteral("Command1"), twipsRect(3000, 720, 1695, 495),
                          QStringLiteral("計算開始(&K)"));
    // A dialog's buttons take Enter by default; this window has no default button.
    Command1->setAutoDefault(false);
    Command1->setDefault(false);

    Picture1 = makePictureBox(this, QStringLiteral("Picture1"), twipsRect(240, 1320, 4815, 3615),
                              QColor(0xC0, 0xFF, 0xFF));
    Picture1->setDesignedFont(designedFont(9.75, false));

    // The boxes without a designed colour show the platform's button face, as such boxes do.
    const QColor plain = QApplication::palette().color(QPalette::Button);
    Picture2 =
        makePictureBox(this, QStringLiteral("Picture2"), twipsRect(5160, 1440, 3375, 2655), plain);
    Picture2->setPicture(verdictPicture(VerdictPicture::Start));

    // The store of the verdict pictures: shown, but below the bottom edge of the client area.
    Picture3 =
        makePictureBox(this, QStringLiteral("Picture3"), twipsRect(120, 5280, 3375, 2655), plain);
    Picture3->setPicture(verdictPicture(VerdictPicture::OnePercent));
    Picture4 =
        makePictureBox(this, QStringLiteral("Picture4"), twipsRect(3600, 5280, 3255, 2535), plain);
    Picture4->setPicture(verdictPicture(VerdictPicture::FivePercent));
    Picture5 =
        makePictureBox(this, QStringLiteral("Picture5"), twipsRect(6960, 5280, 3375, 2535), plain);
    Picture5->setPicture(verdictPicture(VerdictPicture::NoCorrelation));
}

void Form4::Command1_Click()
{
    const TestReport report = readTestReport();
    if (report.problem) {
        showMessage(this, reportProblemMessage(*report.problem));
        return;
    }
    drawTestReport(Picture1->surface(), report.result);
    if (report.result.verdict) {
        const PictureBox *store = verdictStore(*report.result.verdict);
        Picture2->setPicture(store->picture());
        Picture2->setAccessibleName(store->accessibleName());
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
