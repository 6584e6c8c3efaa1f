// What becomes of a job after the queue took it: a device that cannot write cancels or aborts it
// within a second, so taking the job is not yet printing it.
#pragma once

#include "draw/print_queue.h"

#include <functional>
#include <string>

namespace soukan {

// Asks the scheduler about the job on a thread of its own until the job completes, is canceled
// or aborted, or its queue stops (the job is then canceled, so that the page is never both
// printed later and kept as a file), for at most ten minutes. `ended` runs on the application's
// thread with Completed, Canceled, Aborted or Stopped; a job still waiting at the end, or one the
// scheduler no longer knows, is not reported.
void watchPrintJob(const std::string &queue, int jobId, std::function<void(JobState)> ended);

} // namespace soukan
