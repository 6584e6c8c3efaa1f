// The library is opened with dlopen and its functions found with dlsym, once, at the first print.
#include "draw/cups_library.h"

#include <dlfcn.h>

namespace soukan {
namespace {

// Function is deduced from the member passed in, so the cast takes its type from the declarations
// in the CUPS header.
template <typename Function>
bool find(void *library, const char *name, Function &function, std::string &problem)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    // Only the first missing name is kept; later failures do not overwrite it.
    if (!function && problem.empty())
        problem = std::string(name) + " is missing from the printing library";
    return function != nullptr;
}

} // namespace

CupsLibrary loadCupsLibrary(const char *file)
{
    CupsLibrary result;
    // Never closed: libcups keeps its connection to the scheduler and its threads' data.
    void *library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror clears its message when it is called, so it is called once and the result kept.
        // It may return null, hence the fallback text.
        const char *error = dlerror();
        result.problem = error ? error : std::string(file) + " cannot be loaded";
        return result;
    }
    auto functions = std::make_shared<CupsFunctions>();
    // An alias, so that whatever find reports lands directly in the returned result.
    std::string &problem = result.problem;
    find(library, "cupsGetNamedDest", functions->getNamedDest, problem);
    find(library, "cupsFreeDests", functions->freeDests, problem);
    find(library, "cupsGetOption", functions->getOption, problem);
    find(library, "cupsLastError", functions->lastError, problem);
    find(library, "cupsLastErrorString", functions->lastErrorString, problem);
    find(library, "cupsCreateJob", functions->createJob, problem);
    find(library, "cupsStartDocument", functions->startDocument, problem);
    find(library, "cupsWriteRequestData", functions->writeRequestData, problem);
    find(library, "cupsFinishDocument", functions->finishDocument, problem);
    find(library, "cupsCancelJob2", functions->cancelJob, problem);
    find(library, "cupsGetJobs2", functions->getJobs, problem);
    find(library, "cupsFreeJobs", functions->freeJobs, problem);
    // All or nothing: the results of find are ignored above, and an empty problem is what shows
    // that every lookup succeeded. Otherwise functions stays null and the partly filled table is
    // dropped.
    if (problem.empty())
        result.functions = std::move(functions);
    return result;
}

const CupsLibrary &cupsLibrary()
{
    // Initialised once, even when threads make the first call together. A failure is kept too:
    // later calls return the same problem without trying the library again.
    static const CupsLibrary library = loadCupsLibrary(kCupsLibraryFile);
    return library;
}

} // namespace soukan
