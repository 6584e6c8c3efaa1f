// Ending "at once" means no window is asked whether it may close and no handler runs after us.
#include "app/quit_application.h"

#include "data/work_file.h"
#include "ui/message_box.h"
#include "views/messages.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace soukan {
namespace {

// What the next start would load into the grid from the work file as it now stands.
bool workFileHoldsData()
{
    // The grid's data set is there when its first box is not empty.
    const ReadLinesResult file = readTextLines(WorkFile::name, 1);
    return !file.error && !file.lines.empty() && !file.lines.front().empty();
}

} // namespace

void quitApplication()
{
    // Said before the end, because what the next start shows depends on why it failed.
    if (const auto error = WorkFile::reset()) {
        QWidget *window = QApplication::activeModalWidget();
        if (!window)
            window = QApplication::activeWindow();
        showMessage(window, quitResetFailureMessage(*error, workFileHoldsData()));
    }
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

} // namespace soukan
