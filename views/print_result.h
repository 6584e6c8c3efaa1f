// What became of a printed document, as a value; views/messages words it.
#pragma once

#include "data/text_file.h"

#include <optional>
#include <string>

namespace soukan {

struct PrintResult
{
    enum class Kind
    {
        Printed, // the queue has printed the job
        SavedAsPdf,
        Failed,
        Sent, // the queue took the job; what becomes of it is watched (jobId)
    };

    // Why the page went to a PDF file instead of a printer queue.
    enum class Detour
    {
        None,           // printed, or no page was made
        PdfAsked,       // a PDF path was given to the printer page
        NoPrinter,      // no default queue, or no scheduler answered
        QueueStopped,   // the default queue is held
        QueueRejecting, // the default queue refuses new jobs
        JobRefused,     // the queue did not take the job when it was sent
        NoAnswer,       // the printing system did not answer within a few seconds
        JobCanceled,    // the queue took the job, then canceled it
        JobAborted,     // the queue took the job, then aborted it (a device that cannot write)
        JobStopped,     // the queue stopped with the job unprinted; the job was canceled
    };

    // Why nothing was printed or saved.
    enum class Failure
    {
        None,
        NoPage,        // nothing was drawn since the last document ended
        PageNotMade,   // the PDF could not be rendered
        PdfNotWritten, // the PDF path given could not be replaced
        PdfNotCreated, // no new file could be made in the current folder
    };

    Kind kind = Kind::Failed;
    Detour detour = Detour::None;
    Failure failure = Failure::None;
    // PdfNotWritten, PdfNotCreated: the data layer's error; none when every free name up to the
    // last suffix was taken.
    std::optional<FileError> fileError;
    // The window name the document was printed under, UTF-8, e.g. "相関図"; may be empty.
    std::string documentName;
    // The queue it was printed on, or that was stopped, rejecting or refused the job; empty
    // when no queue was known.
    std::string printerName;
    // Sent: the queue's number of the job.
    int jobId = 0;
    // SavedAsPdf: the absolute path of the file written; a PDF failure: the file that failed.
    std::string filePath;
};

} // namespace soukan
