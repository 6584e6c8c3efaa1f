// libcups, opened when the first print begins: linked into the program, it and the libraries it
// needs (GnuTLS, Kerberos, Avahi, ...) would be loaded at every start.
#pragma once

#include <cups/cups.h>

#include <memory>
#include <string>

namespace soukan {

// The functions the print queue calls, found in the loaded library.
struct CupsFunctions
{
    decltype(&::cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&::cupsFreeDests) freeDests = nullptr;
    decltype(&::cupsGetOption) getOption = nullptr;
    decltype(&::cupsLastError) lastError = nullptr;
    decltype(&::cupsLastErrorString) lastErrorString = nullptr;
    decltype(&::cupsCreateJob) createJob = nullptr;
    decltype(&::cupsStartDocument) startDocument = nullptr;
    decltype(&::cupsWriteRequestData) writeRequestData = nullptr;
    decltype(&::cupsFinishDocument) finishDocument = nullptr;
    decltype(&::cupsCancelJob2) cancelJob = nullptr;
    decltype(&::cupsGetJobs2) getJobs = nullptr;
    decltype(&::cupsFreeJobs) freeJobs = nullptr;
};

// The library the program prints through.
inline constexpr const char *kCupsLibraryFile = "libcups.so.2";

struct CupsLibrary
{
    // Null when the library or one of the functions is missing.
    std::shared_ptr<const CupsFunctions> functions;
    // Why it could not be used, naming the library or the function; empty when it can.
    std::string problem;
};

// Opens `file` and finds every function; the library stays loaded for the rest of the process.
CupsLibrary loadCupsLibrary(const char *file);

// kCupsLibraryFile, opened at the first call and kept for the process.
const CupsLibrary &cupsLibrary();

} // namespace soukan
