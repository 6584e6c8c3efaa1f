// One IPP job per printed page through libcups; Qt's own CUPS engine does not report a job that
// the scheduler refused.
#include "draw/print_queue.h"

#include <cups/cups.h>

#include <cstring>

namespace soukan {
namespace {

class Dest
{
public:
    explicit Dest(cups_dest_t *dest) : m_dest(dest) {}
    ~Dest()
    {
        if (m_dest)
            cupsFreeDests(1, m_dest);
    }
    Dest(const Dest &) = delete;
    Dest &operator=(const Dest &) = delete;
    cups_dest_t *get() const { return m_dest; }
    const char *option(const char *name) const
    {
        return cupsGetOption(name, m_dest->num_options, m_dest->options);
    }

private:
    cups_dest_t *m_dest;
};

bool isFalse(const char *value)
{
    return value && (std::strcmp(value, "false") == 0 || std::strcmp(value, "0") == 0);
}

std::string lastError()
{
    const char *text = cupsLastErrorString();
    return text && *text ? text : "IPP " + std::to_string(static_cast<int>(cupsLastError()));
}

} // namespace

std::optional<PrintQueue> defaultPrintQueue()
{
    const Dest dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr));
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
    const Dest dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), nullptr));
    if (!dest.get()) {
        result.error = lastError();
        return result;
    }
    // The queue's defaults and the user's lpoptions, as lp sends them.
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), title.c_str(),
                                  dest.get()->num_options, dest.get()->options);
    if (job <= 0) {
        result.error = lastError();
        return result;
    }
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), job, title.c_str(), CUPS_FORMAT_PDF,
                          1) != HTTP_STATUS_CONTINUE) {
        result.error = lastError();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
        return result;
    }
    const bool written =
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.data(), pdf.size()) == HTTP_STATUS_CONTINUE;
    // Finishing reads the scheduler's answer, also after a failed write.
    const ipp_status_t finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str());
    if (!written || finished > IPP_STATUS_OK_CONFLICTING) {
        result.error = lastError();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
        return result;
    }
    result.jobId = job;
    return result;
}

} // namespace soukan
