#pragma once

namespace gatecrash::platform {

// A write past the file-size limit (ulimit -f) must fail as a write, to be reported and retried, instead of
// ending the process with SIGXFSZ. Called before the first write to the data folder; later calls do nothing.
void IgnoreFileSizeSignal();

} // namespace gatecrash::platform
