// A stand-in for a shared library that compiles the trace source in: it prints one line
// through its own copy of Trace.
#include "platform/Trace.h"

extern "C" __attribute__((visibility("default"))) void TRACE_PROBE_NAME() {
    Trace(u"%s\n", TRACE_PROBE_TEXT);
}
