// The small window 「このソフトについて」, opened from Form1's context menu and by F1.
#include "ui/about_window.h"

#include "draw/designed_font.h"
#include "ui/designed_controls.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <memory>

namespace soukan {

namespace {

// The colours of Form1's title and of its command panel.
const QColor kBackground(0xFF, 0xC0, 0x80);
const QColor kTitleText(0xC0, 0x00, 0x00);
const QColor kTitleBackground(0xFF, 0xC0, 0xC0);
const QColor kHeadingText(0x00, 0x00, 0x80);

QString fontText()
{
    const QString designed = QString::fromUtf8(kDesignedFontFamily);
    const QString used = QFontInfo(designedFont(9)).family();
    if (used == designed)
        return QStringLiteral("画面と印刷の文字：%1").arg(designed);
    // On Debian the designed Windows font is not there; the substitute is what users see.
    return QStringLiteral("画面と印刷の文字：「%1」の代わりに %2（IPA フォント、"
                          "パッケージ fonts-ipafont-gothic、IPA フォントライセンス v1.0）")
        .arg(designed, used);
}

} // namespace

AboutWindow::AboutWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("AboutWindow"));
    setWindowTitle(QStringLiteral("このソフトについて"));

    const LabelLook title{.font = designedFont(18, true),
                          .text = kTitleText,
                          .background = kTitleBackground,
                          .alignment = Qt::AlignCenter,
                          .bordered = true};
    const LabelLook heading{
        .font = designedFont(11.25, true), .text = kHeadingText, .background = kBackground};
    const LabelLook body{.font = designedFont(10.5), .background = kBackground, .wraps = true};

    const struct
    {
        const char *name;
        QString text;
        const LabelLook &look;
    } rows[] = {
        {"Name", QStringLiteral("soukan（相関）\n相関図・相関表と相関関係の検定"), title},
        {"Version", QStringLiteral("バージョン %1").arg(QStringLiteral(SOUKAN_VERSION)), heading},
        {"Licence",
         QStringLiteral("MIT ライセンス（Expat）。無保証です。"
                        "条文は /usr/share/doc/soukan/copyright にあります。"),
         body},
        {"FontsHeading", QStringLiteral("フォント"), heading},
        {"Fonts", fontText(), body},
        {"PicturesHeading", QStringLiteral("判断の絵の数学者"), heading},
        {"Pictures",
         QStringLiteral("開始：ライプニッツ（ドイツ 1646～1716）\n"
                        "危険率１％：カルダーノ（イタリア 1501～1576）\n"
                        "危険率５％：ガリレオ・ガリレイ（イタリア 1564～1642）\n"
                        "相関なし：オイラー（スイス 1707～1783）\n"
                        "絵はこのソフトのプログラム（tools/make_verdict_pictures.cpp）が"
                        "描いたもので、同じライセンスです。"),
         body},
        {"FileFormatHeading", QStringLiteral("データファイルの形式"), heading},
        {"FileFormat",
         QStringLiteral("1行に1つの値、χ と ｙ の交互、CP932、行末 CR LF、最大120行。"
                        "詳しくはマニュアル（man soukan）と README.md の「ファイルの形式」"
                        "（導入したときは /usr/share/doc/soukan/README.md）にあります。"),
         body},
    };

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(6);
    for (const auto &row : rows) {
        QLabel *label = makeLabel(this, QString::fromLatin1(row.name), QRect(), row.text, row.look);
        label->setFixedWidth(440);
        if (row.look.alignment & Qt::AlignHCenter)
            label->setMinimumHeight(60);
        layout->addWidget(label);
    }
    QPushButton *close =
        makeButton(this, QStringLiteral("CloseButton"), QRect(), QStringLiteral("閉じる(&C)"));
    close->setFixedSize(100, 28);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(close, 0, Qt::AlignRight);
}

void AboutWindow::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), kBackground);
}

void AboutWindow::keyPressEvent(QKeyEvent *event)
{
    // Nothing in it can be lost, so Escape closes it as a dialog would.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void addAboutAction(QWidget *form)
{
    auto *action = new QAction(QStringLiteral("このソフトについて(&A)"), form);
    action->setObjectName(QStringLiteral("AboutAction"));
    action->setShortcut(QKeySequence(Qt::Key_F1));
    action->setShortcutContext(Qt::WindowShortcut);
    form->addAction(action);
    form->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Qt turns only the Menu key into a keyboard context menu; Shift+F10 is the other key desktops
    // offer. It goes to the focused control, so a grid box opens its own menu and a control
    // without one passes it on to the window's.
    auto *shiftF10 = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), form);
    shiftF10->setContext(Qt::WindowShortcut);
    QObject::connect(shiftF10, &QShortcut::activated, form, [form] {
        QWidget *target = QApplication::focusWidget();
        if (!target || target->window() != form)
            target = form;
        const QPoint at = target->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &event);
    });
    auto window = std::make_shared<QPointer<AboutWindow>>();
    QObject::connect(action, &QAction::triggered, form, [form, window] {
        if (window->isNull()) {
            *window = new AboutWindow(form);
            (*window)->adjustSize();
            (*window)->move(form->geometry().center() - (*window)->rect().center());
        }
        (*window)->show();
        (*window)->raise();
        (*window)->activateWindow();
    });
}

} // namespace soukan
