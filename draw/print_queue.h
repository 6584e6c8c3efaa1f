// The default queue of the printing system (CUPS), asked and fed directly: a queue that is
// stopped or refuses the job is known before anything is said to have been printed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace soukan {

struct PrintQueue
{
    std::string name;      // the queue as the printing system names it, e.g. "Office"
    bool stopped = false;  // held: a job would wait until someone starts the queue
    bool accepting = true; // false: the queue refuses new jobs
};

// The user's default queue (LPDEST, PRINTER, lpoptions, then the scheduler's default), or none
// when there is no default, no scheduler answers or the printing library cannot be loaded
// (cupsLibrary() says why). The library is loaded at the first call, not at start-up.
std::optional<PrintQueue> defaultPrintQueue();

struct QueueSubmission
{
    int jobId = 0;     // above 0: the queue accepted the job
    std::string error; // the printing system's words when it did not, or why its library is missing
};

// Hands one PDF document to the queue as a job with the queue's default options.
QueueSubmission submitPdf(const std::string &queue, std::string_view pdf, const std::string &title);

// Where a job handed to a queue stands.
enum class JobState
{
    Waiting,   // pending, held or being printed, on a queue that runs
    Completed, // printed
    Canceled,  // canceled by the queue, its device or someone
    Aborted,   // given up by the queue (its device failed)
    Stopped,   // waiting on a queue that has stopped (its device failed)
    Unknown,   // the printing system did not say
};

// Asks the scheduler once; blocks for as long as the scheduler takes to answer.
JobState printJobState(const std::string &queue, int jobId);

// Takes the job off the queue; false when the scheduler refused.
bool cancelPrintJob(const std::string &queue, int jobId);

} // namespace soukan
