// The detailed results: the exact r-test, its interval and the least-squares line, in the test
// window's colours, with what the approximate limits of the report mean for the verdict.
#include "ui/exact_test_window.h"

#include "draw/designed_font.h"
#include "draw/number_format.h"
#include "draw/picture_box.h"
#include "stats/exact_inference.h"
#include "ui/designed_controls.h"
#include "ui/window_builder.h"
#include "views/window_texts.h"

#include <QAction>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace soukan {
namespace {

// The test window's colours: its background, its title, and the dark red of its verdict lines.
const QColor kBackground(0xC0, 0xC0, 0xFF);
const QColor kTitleBackground(0xFF, 0xC0, 0xFF);
const QColor kTitleText(0x80, 0x00, 0x80);
const QColor kNoteText(0x80, 0x00, 0x00);

QString figure(double value)
{
    // Student's t of a perfect line.
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-∞") : QStringLiteral("∞");
    return formatNumberForJoin(value);
}

QString count(int value)
{
    return formatNumberForJoin(static_cast<std::int16_t>(value));
}

QString exactVerdictText(RTestVerdict verdict)
{
    switch (verdict) {
    case RTestVerdict::CorrelatedAt1Percent:
        return QStringLiteral("危険率１％で有意（H1 を採択）");
    case RTestVerdict::CorrelatedAt5Percent:
        return QStringLiteral("危険率５％で有意（H1 を採択）");
    case RTestVerdict::NotCorrelated:
        break;
    }
    return QStringLiteral("有意ではない（H0 は棄却されない）");
}

// What the designed report's verdict lines say, in short.
QString reportSays(RTestVerdict verdict)
{
    switch (verdict) {
    case RTestVerdict::CorrelatedAt1Percent:
        return QStringLiteral("危険率１％で相関関係がある");
    case RTestVerdict::CorrelatedAt5Percent:
        return QStringLiteral("危険率５％で相関関係がある");
    case RTestVerdict::NotCorrelated:
        break;
    }
    return QStringLiteral("相関関係がない");
}

QString exactSays(RTestVerdict verdict, double p)
{
    const QString pText = QStringLiteral("（ｐ ＝ %1）").arg(figure(p));
    switch (verdict) {
    case RTestVerdict::CorrelatedAt1Percent:
        return QStringLiteral("危険率１％で有意です%1。ｘ と ｙ の間に相関関係があるといえます。")
            .arg(pText);
    case RTestVerdict::CorrelatedAt5Percent:
        return QStringLiteral("危険率５％で有意ですが、１％では有意ではありません%1。"
                              "危険率５％で、ｘ と ｙ の間に相関関係があるといえます。")
            .arg(pText);
    case RTestVerdict::NotCorrelated:
        break;
    }
    return QStringLiteral("危険率５％でも有意ではありません%1。").arg(pText);
}

} // namespace

ExactTestTexts exactTestTexts(const ExactRTestResult &exact, const CorrelationTestResult &designed)
{
    const QString none = QStringLiteral("―");
    ExactTestTexts texts;
    const auto row = [&texts](const char *label, const QString &value) {
        texts.rows.append({QString::fromUtf8(label), value});
    };
    row("標本相関係数　ｒ", figure(exact.r));
    row("決定係数　ｒ²", figure(exact.rSquared));
    row("サンプルサイズ　ｎ", count(exact.n));
    row("自由度", count(exact.df));
    row("検定統計量　ｔ", exact.hasTTest ? figure(exact.t) : none);
    row("ｐ値（両側）", exact.hasTTest ? figure(exact.p) : none);
    row("正確な ｒ（0.01）", exact.hasTTest ? figure(exact.rCritical01) : none);
    row("正確な ｒ（0.05）", exact.hasTTest ? figure(exact.rCritical05) : none);
    row("ｐ値による判断", exact.verdict ? exactVerdictText(*exact.verdict) : none);
    row("母相関係数の95％信頼区間",
        exact.interval ? QStringLiteral("%1 ～ %2")
                             .arg(figure(exact.interval->lower), figure(exact.interval->upper))
                       : QStringLiteral("―（ｎが４以上のときに求めます）"));
    row("回帰直線　ｙ ＝ ａ ＋ ｂχ の ａ", figure(exact.intercept));
    row("回帰直線　ｙ ＝ ａ ＋ ｂχ の ｂ", figure(exact.slope));

    if (!exact.hasTTest) {
        texts.notes.append(
            QStringLiteral("ｎ ＝ 2（自由度 0）ではｔ検定ができません。2点はいつも一直線上に"
                           "あるので、ｒ は必ず 1 か -1 になります。報告の「H0 を採択する」も、"
                           "相関がないことを示したのではありません。"));
        return texts;
    }
    if (exact.verdict == RTestVerdict::NotCorrelated)
        texts.notes.append(QStringLiteral("ｐ値が 0.05 以上なので、帰無仮説 H0 は棄却されません。"
                                          "つまり「相関があるとはいえない」"
                                          "（相関がないことを示したのではない）ということです。"));
    if (exact.verdict && designed.verdict && *exact.verdict != *designed.verdict)
        texts.notes.append(
            QStringLiteral(
                "報告の ｒ（0.01）＝ %1 と ｒ（0.05）＝ %2 は近似の式 2.576／√(ｎ＋1) と "
                "1.96／√(ｎ－1) による値で、報告の判断は「%3」です。"
                "ｔ分布による正確な検定では、%4")
                .arg(figure(designed.rCritical01), figure(designed.rCritical05),
                     reportSays(*designed.verdict), exactSays(*exact.verdict, exact.p)));
    return texts;
}

QPoint besideWindow(const QRect &owner, const QSize &size, const QRect &screen)
{
    constexpr int kGap = 8;
    const int right = owner.right() + 1 + kGap;
    const int left = owner.left() - kGap - size.width();
    int x = right;
    if (right + size.width() > screen.right() + 1 && left >= screen.left())
        x = left;
    x = std::max(screen.left(), std::min(x, screen.right() + 1 - size.width()));
    const int y =
        std::max(screen.top(), std::min(owner.top(), screen.bottom() + 1 - size.height()));
    return {x, y};
}

ExactTestWindow::ExactTestWindow(QWidget *parent)
    : DesignedWindow(kBackground, EscapeKey::Closes, {}, parent)
{
    setObjectName(QStringLiteral("ExactTestWindow"));
    setWindowTitle(qtText(texts::kExactTestTitle));
    setModal(false);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);

    QLabel *title =
        makeLabel(this, QStringLiteral("Title"), QRect(), qtText(texts::kExactTestTitle),
                  {.font = designedFont(15.75, true),
                   .text = kTitleText,
                   .background = kTitleBackground,
                   .alignment = Qt::AlignCenter,
                   .bordered = true});
    title->setFixedHeight(36);
    layout->addWidget(title);
    layout->addWidget(makeLabel(this, QStringLiteral("Heading"), QRect(),
                                qtText(texts::kExactTestHeading),
                                {.font = designedFont(10.5, true),
                                 .text = QColor(0x00, 0x00, 0xFF),
                                 .background = kBackground}));

    m_rows = new QGridLayout;
    m_rows->setHorizontalSpacing(16);
    m_rows->setVerticalSpacing(3);
    layout->addLayout(m_rows);

    m_notes = makeLabel(this, QStringLiteral("Notes"), QRect(), QString(),
                        {.font = designedFont(10.5, true),
                         .text = kNoteText,
                         .background = kBackground,
                         .wraps = true});
    m_notes->setFixedWidth(440);
    layout->addWidget(m_notes);

    QPushButton *close =
        makeButton(this, QStringLiteral("CloseButton"), QRect(), qtText(texts::kClose));
    close->setFixedSize(100, 28);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(close, 0, Qt::AlignRight);
}

void ExactTestWindow::showTexts(const ExactTestTexts &texts)
{
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const LabelLook name{.font = designedFont(10.5), .background = kBackground};
    const LabelLook value{.font = designedFont(10.5, true), .background = kBackground};
    int line = 0;
    for (const auto &[label, figure] : texts.rows) {
        m_rows->addWidget(
            makeLabel(this, QStringLiteral("Label%1").arg(line), QRect(), label, name), line, 0);
        QLabel *shown =
            makeLabel(this, QStringLiteral("Value%1").arg(line), QRect(), figure, value);
        // The full figures are there to be copied into a worksheet.
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_rows->addWidget(shown, line, 1);
        ++line;
    }
    m_notes->setText(texts.notes.join(QLatin1Char('\n')));
    m_notes->setVisible(!texts.notes.isEmpty());
}

ExactTestDetails::ExactTestDetails(QDialog *form, PictureBox *report) : QObject(form), m_form(form)
{
    m_action = new QAction(qtText(texts::kExactTestAction), this);
    m_action->setObjectName(QStringLiteral("ExactTestAction"));
    m_action->setEnabled(false);
    connect(m_action, &QAction::triggered, this, &ExactTestDetails::open);
    addContextAction(report, m_action);
    // The window belongs to this opening of the test window, as its report does.
    connect(form, &QDialog::finished, this, [this] {
        if (m_window)
            m_window->close();
    });
}

void ExactTestDetails::computed(const PairSet &pairs, const CorrelationTestResult &designed)
{
    m_texts = exactTestTexts(computeExactRTest(pairs), designed);
    m_action->setEnabled(true);
    if (m_window)
        m_window->showTexts(m_texts);
}

void ExactTestDetails::open()
{
    if (!m_window) {
        m_window = new ExactTestWindow(m_form);
        m_window->showTexts(m_texts);
    }
    if (!m_window->isVisible()) {
        m_window->adjustSize();
        const QScreen *screen =
            m_form->screen() ? m_form->screen() : QGuiApplication::primaryScreen();
        m_window->move(besideWindow(m_form->frameGeometry(), m_window->frameGeometry().size(),
                                    screen->availableGeometry()));
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

} // namespace soukan
