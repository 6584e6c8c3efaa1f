// Ending "at once" means no window is asked whether it may close and no handler runs after us.
#include "app/quit_application.h"

#include "data/work_file.h"

#include <QMessageBox>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace soukan {

void quitApplication()
{
    if (const auto error = WorkFile::reset()) {
        // The next start would show the old data again; say so rather than pretend.
        QMessageBox::warning(nullptr, QStringLiteral("終了"),
                             QStringLiteral("作業ファイル「%1」を空にできませんでした。\n"
                                            "次に起動したとき、前のデータが表示されます。")
                                 .arg(QString::fromUtf8(WorkFile::name)));
    }
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

} // namespace soukan
