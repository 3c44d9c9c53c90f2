// The libraries' diagnostic lines on standard output.
//
// One switch serves the whole process: SetTraceEnabled and IsTraceEnabled are exported by
// every library that compiles Trace.cpp in, and the dynamic linker binds all of them to the
// first definition loaded, so the program switches all libraries at once.
#pragma once

#if defined(_WIN32)
#define TRACE_SWITCH_API __declspec(dllexport)
#else
#define TRACE_SWITCH_API __attribute__((visibility("default")))
#endif

// Turns the trace lines of every library in the process on or off (on at start).
extern "C" TRACE_SWITCH_API void SetTraceEnabled(bool enabled);
// Whether trace lines are printed.
extern "C" TRACE_SWITCH_API bool IsTraceEnabled();

// Prints the formatted text (WideFormat rules) as UTF-8 on standard output through stdio.
// When tracing is off, nothing is formatted.
void Trace(const char16_t* format, ...);
