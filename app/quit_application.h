// The exit procedure of the exit commands: reset the work file, end at once.
#pragma once

namespace soukan {

// Writes one empty line to the work file and ends the process at once: every window closes,
// modal ones included, and no further handler runs.
[[noreturn]] void quitApplication();

} // namespace soukan
