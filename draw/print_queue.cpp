// One IPP job per printed page through libcups; Qt's own CUPS engine does not report a job that
// the scheduler refused.
#include "draw/print_queue.h"

#include "draw/cups_library.h"

#include <cstring>

namespace soukan {
namespace {

// Owns one CUPS destination and frees it at the end of the scope, so the early returns below need
// no cleanup. Not copyable, because a second owner would free the same destination twice.
class Dest
{
public:
    Dest(const CupsFunctions &cups, cups_dest_t *dest) : m_cups(cups), m_dest(dest) {}
    ~Dest()
    {
        if (m_dest)
            m_cups.freeDests(1, m_dest);
    }
    Dest(const Dest &) = delete;
    Dest &operator=(const Dest &) = delete;
    cups_dest_t *get() const { return m_dest; }
    // The text belongs to the destination's options, so use it while this object lives. Check
    // get() for null first: the options are read through it.
    const char *option(const char *name) const
    {
        return m_cups.getOption(name, m_dest->num_options, m_dest->options);
    }

private:
    const CupsFunctions &m_cups;
    cups_dest_t *m_dest;
};

// A missing value (null) does not count as false, so a queue that says nothing about accepting
// jobs is taken as accepting.
bool isFalse(const char *value)
{
    return value && (std::strcmp(value, "false") == 0 || std::strcmp(value, "0") == 0);
}

// Falls back to the status number where there is no text: status 0x0400 without words becomes "IPP
// 1024". Read it right after the failed call, since a later request replaces the stored error.
std::string lastError(const CupsFunctions &cups)
{
    const char *text = cups.lastErrorString();
    return text && *text ? text : "IPP " + std::to_string(static_cast<int>(cups.lastError()));
}

} // namespace

std::optional<PrintQueue> defaultPrintQueue()
{
    const CupsFunctions *cups = cupsLibrary().functions.get();
    if (!cups)
        return std::nullopt;
    const Dest dest(*cups, cups->getNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
    if (!dest.get() || !dest.get()->name)
        return std::nullopt;
    PrintQueue queue;
    queue.name = dest.get()->name;
    // printer-state 5 is IPP's "stopped".
    const char *state = dest.option("printer-state");
    queue.stopped = state && std::strcmp(state, "5") == 0;
    queue.accepting = !isFalse(dest.option("printer-is-accepting-jobs"));
    return queue;
}

QueueSubmission submitPdf(const std::string &queue, std::string_view pdf, const std::string &title)
{
    QueueSubmission result;
    const CupsLibrary &library = cupsLibrary();
    if (!library.functions) {
        result.error = library.problem;
        return result;
    }
    const CupsFunctions &cups = *library.functions;
    const Dest dest(cups, cups.getNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), nullptr));
    if (!dest.get()) {
        result.error = lastError(cups);
        return result;
    }
    // The queue's defaults and the user's lpoptions, as lp sends them.
    const int job = cups.createJob(CUPS_HTTP_DEFAULT, queue.c_str(), title.c_str(),
                                   dest.get()->num_options, dest.get()->options);
    // Job ids start at 1; CUPS returns 0 when the job was not created.
    if (job <= 0) {
        result.error = lastError(cups);
        return result;
    }
    if (cups.startDocument(CUPS_HTTP_DEFAULT, queue.c_str(), job, title.c_str(), CUPS_FORMAT_PDF,
                           1) != HTTP_STATUS_CONTINUE) {
        // The error is read before the cancel, whose own outcome would overwrite it. Without the
        // cancel, a job with no document would stay in the queue.
        result.error = lastError(cups);
        cups.cancelJob(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
        return result;
    }
    const bool written =
        cups.writeRequestData(CUPS_HTTP_DEFAULT, pdf.data(), pdf.size()) == HTTP_STATUS_CONTINUE;
    // Finishing reads the scheduler's answer, also after a failed write.
    const ipp_status_t finished = cups.finishDocument(CUPS_HTTP_DEFAULT, queue.c_str());
    // IPP's success codes run from 0 to 2, the last being IPP_STATUS_OK_CONFLICTING, so a job
    // whose options were partly ignored still counts as accepted.
    if (!written || finished > IPP_STATUS_OK_CONFLICTING) {
        result.error = lastError(cups);
        cups.cancelJob(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
        return result;
    }
    result.jobId = job;
    return result;
}

JobState printJobState(const std::string &queue, int jobId)
{
    const CupsFunctions *cups = cupsLibrary().functions.get();
    if (!cups)
        return JobState::Unknown;
    cups_job_t *jobs = nullptr;
    // 0 asks for the jobs of all users and CUPS_WHICHJOBS_ALL includes finished ones, without
    // which a completed job would look unknown. On an error the count is -1, the loop does not run
    // and the answer is Unknown.
    const int count = cups->getJobs(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
    std::optional<ipp_jstate_t> state;
    for (int i = 0; i < count; ++i) {
        if (jobs[i].id == jobId)
            state = jobs[i].state;
    }
    if (jobs)
        cups->freeJobs(count, jobs);
    if (!state)
        return JobState::Unknown;
    switch (*state) {
    case IPP_JSTATE_COMPLETED:
        return JobState::Completed;
    case IPP_JSTATE_CANCELED:
        return JobState::Canceled;
    case IPP_JSTATE_ABORTED:
        return JobState::Aborted;
    case IPP_JSTATE_STOPPED:
        return JobState::Stopped;
    // None of these is final, so the state of the queue decides below.
    case IPP_JSTATE_PENDING:
    case IPP_JSTATE_HELD:
    case IPP_JSTATE_PROCESSING:
        break;
    }
    // A device that fails stops its queue (the default error policy) and the job waits there.
    const Dest dest(*cups, cups->getNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), nullptr));
    if (!dest.get())
        return JobState::Unknown;
    // A pending job on a queue in state 5 is reported as Stopped; in another state, or with none
    // given, it is Waiting.
    const char *printerState = dest.option("printer-state");
    return printerState && std::strcmp(printerState, "5") == 0 ? JobState::Stopped
                                                               : JobState::Waiting;
}

bool cancelPrintJob(const std::string &queue, int jobId)
{
    const CupsFunctions *cups = cupsLibrary().functions.get();
    // The 0 cancels the job without purging it. Without the library the answer is false too.
    return cups && cups->cancelJob(CUPS_HTTP_DEFAULT, queue.c_str(), jobId, 0) == IPP_STATUS_OK;
}

} // namespace soukan
