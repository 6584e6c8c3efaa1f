// Ending "at once" means no window is asked whether it may close and no handler runs after us.
#include "app/quit_application.h"

#include "data/grid.h"
#include "data/work_file.h"
#include "ui/messages.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace soukan {
namespace {

// What the next start would load into the grid from the work file as it now stands.
bool workFileHoldsData()
{
    const ReadLinesResult file = readTextLines(WorkFile::name);
    return !file.error && !gridDataSet(gridFromLines(file.lines).texts).empty();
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
