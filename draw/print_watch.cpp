// The one background wait of the program: the windows' handlers stay on the window's thread, and
// the answer comes back to it as a queued call.
#include "draw/print_watch.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <chrono>
#include <thread>

namespace soukan {

void watchPrintJob(const std::string &queue, int jobId, std::function<void(JobState)> ended)
{
    std::thread([queue, jobId, ended = std::move(ended)] {
        using namespace std::chrono;
        const auto until = steady_clock::now() + minutes(10);
        // A scheduler that forgets finished jobs (no job history) is asked a few times only.
        int unknown = 0;
        JobState state = JobState::Waiting;
        while (steady_clock::now() < until) {
            state = printJobState(queue, jobId);
            if (state == JobState::Unknown && ++unknown < 20)
                state = JobState::Waiting;
            if (state != JobState::Waiting)
                break;
            std::this_thread::sleep_for(milliseconds(200));
        }
        if (state == JobState::Stopped)
            cancelPrintJob(queue, jobId);
        if (state == JobState::Waiting || state == JobState::Unknown)
            return;
        QCoreApplication *application = QCoreApplication::instance();
        if (!application)
            return;
        QMetaObject::invokeMethod(
            application, [ended, state] { ended(state); }, Qt::QueuedConnection);
    }).detach();
}

} // namespace soukan
