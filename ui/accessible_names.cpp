// Names follow the captions a sighted user reads beside each control, and the grid boxes the
// names the messages use («DATA3 のχ»).
#include "ui/accessible_names.h"

#include "views/messages.h"

#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

namespace soukan {
namespace {

using Names = std::vector<std::pair<const char *, const char *>>;

Names namesOf(const QString &window)
{
    if (window == QLatin1String("Form1"))
        return {{"txtTargetFile", "ファイル名"},
                {"Drive1", "ドライブ"},
                {"Dir1", "フォルダー"},
                {"File1", "ファイル"}};
    if (window == QLatin1String("Form2"))
        return {{"xxmax", "χの最大値"},
                {"xxmin", "χの最小値"},
                {"yymax", "ｙの最大値"},
                {"yymin", "ｙの最小値"},
                {"Picture1", "相関表"}};
    if (window == QLatin1String("Form3"))
        return {{"xxmax", "χの最大目盛"},
                {"xxmin", "χの最小目盛"},
                {"yymax", "ｙの最大目盛"},
                {"yymin", "ｙの最小目盛"},
                {"Picture1", "相関図"}};
    // The verdict pictures by the large text that each of them shows.
    if (window == QLatin1String("Form4"))
        return {{"Picture1", "検定結果"},
                {"Picture2", "数学者が判断します！"},
                {"Picture3", "危険率１％\u3000相関関係あります！！"},
                {"Picture4", "相関関係があります！（危険率５％）"},
                {"Picture5", "相関関係はありませんゾ"}};
    return {};
}

} // namespace

void nameControls(QWidget *window)
{
    for (const auto &[control, name] : namesOf(window->objectName())) {
        if (QWidget *widget = window->findChild<QWidget *>(QString::fromUtf8(control)))
            widget->setAccessibleName(QString::fromUtf8(name));
    }
    if (window->objectName() != QLatin1String("Form1"))
        return;
    for (int i = 0;; ++i) {
        QWidget *box = window->findChild<QWidget *>(QStringLiteral("Text1(%1)").arg(i));
        if (!box)
            break;
        box->setAccessibleName(QString::fromStdString(gridBoxName(i)));
    }
}

} // namespace soukan
