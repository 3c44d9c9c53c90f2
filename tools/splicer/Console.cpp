#include "tools/splicer/Console.h"

#include <unistd.h>

Console::Console(FILE* results)
    : m_results(results), m_progress(isatty(STDERR_FILENO) ? stderr : nullptr) {}

void Console::Error(const CString& text) {
    m_progress.WriteAbove("splicer: " + text.ToUtf8() + "\n", stderr);
}

void Console::Warning(const CString& text) {
    m_progress.WriteAbove("splicer: 警告：" + text.ToUtf8() + "\n", stderr);
}
