// SPDX-License-Identifier: MIT
#include "platform/Trace.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/CString.h"
#include "platform/WideFormat.h"

namespace {
std::atomic<bool> g_traceEnabled{true};
}

extern "C" void SetTraceEnabled(bool enabled) {
    g_traceEnabled.store(enabled, std::memory_order_relaxed);
}

extern "C" bool IsTraceEnabled() { return g_traceEnabled.load(std::memory_order_relaxed); }

void Trace(const char16_t* format, ...) {
    if (!IsTraceEnabled()) return;
    va_list args;
    va_start(args, format);
    const std::string text = CString(WideFormatV(format, args)).ToUtf8();
    va_end(args);
    std::fwrite(text.data(), 1, text.size(), stdout);
}
