// SPDX-License-Identifier: MIT
#include "tools/splicer/ProgressLine.h"

#include "messages/Translate.h"

namespace {

constexpr auto kQuietTime = std::chrono::seconds(1);
constexpr auto kRedrawEvery = std::chrono::milliseconds(250);

}  // namespace

ProgressLine::ProgressLine(FILE* terminal) : m_terminal(terminal) {}

ProgressLine::~ProgressLine() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
    std::lock_guard lock(m_mutex);
    EraseLocked();
}

void ProgressLine::Show(const CString& what, long long done, long long total) {
    if (!m_terminal) return;
    std::lock_guard lock(m_mutex);
    m_what = what.ToUtf8();
    m_done = done;
    m_total = total;
    if (!m_thread.joinable()) {
        m_start = std::chrono::steady_clock::now();
        m_thread = std::thread([this] { Tick(); });
    }
}

bool ProgressLine::WriteAbove(const std::string& text, FILE* stream) {
    std::lock_guard lock(m_mutex);
    EraseLocked();
    const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    return std::fflush(stream) == 0 && written;
}

void ProgressLine::Tick() {
    std::unique_lock lock(m_mutex);
    while (!m_wake.wait_for(lock, kRedrawEvery, [this] { return m_stopping; })) {
        if (std::chrono::steady_clock::now() - m_start >= kQuietTime) DrawLocked();
    }
}

void ProgressLine::DrawLocked() {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - m_start)
            .count();
    std::string line = "\rsplicer: " + m_what;
    if (m_total > 0) line += " " + std::to_string(m_done * 100 / m_total) + "%";
    line += TrFormat("（%s 秒）", {std::to_string(seconds)}) + "\033[K";
    std::fwrite(line.data(), 1, line.size(), m_terminal);
    std::fflush(m_terminal);
    m_drawn = true;
}

void ProgressLine::EraseLocked() {
    if (!m_drawn) return;
    std::fputs("\r\033[K", m_terminal);
    std::fflush(m_terminal);
    m_drawn = false;
}
