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
// when there is no default or no scheduler answers.
std::optional<PrintQueue> defaultPrintQueue();

struct QueueSubmission
{
    int jobId = 0;     // above 0: the queue accepted the job
    std::string error; // the printing system's words when it did not
};

// Hands one PDF document to the queue as a job with the queue's default options.
QueueSubmission submitPdf(const std::string &queue, std::string_view pdf, const std::string &title);

} // namespace soukan
