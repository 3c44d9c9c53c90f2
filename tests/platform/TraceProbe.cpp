// SPDX-License-Identifier: MIT
// A stand-in for a shared library that traces: it prints one line through Trace.
#include "platform/Trace.h"

extern "C" __attribute__((visibility("default"))) void TRACE_PROBE_NAME() {
    Trace(u"%s\n", TRACE_PROBE_TEXT);
}
