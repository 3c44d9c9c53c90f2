// SPDX-License-Identifier: MIT
// Helpers for the Splicer tests: fixture paths, records, whole files and captured traces.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "splicer/Splicer.h"

// The path of a fixture under tests/data/splicer.
inline CString Fixture(const std::string& name) {
    return CString::FromUtf8(std::string(TEST_DATA_DIR) + "/splicer/" + name);
}

inline CString RealFile(const std::string& name) {
    return CString::FromUtf8(std::string(REAL_DATA_DIR) + "/" + name);
}

// A record from its texts in file order of the site format.
inline ZobexSubEx Sub(const char16_t* playTime, const char16_t* message, const char16_t* fontsize,
                      const char16_t* color, const char16_t* mode, const char16_t* times,
                      int isCData = 0) {
    ZobexSubEx sub;
    sub.playTime = playTime;
    sub.message = message;
    sub.isCData = isCData;
    sub.style.fontsize = fontsize;
    sub.style.color = color;
    sub.style.mode = mode;
    sub.times = times;
    return sub;
}

inline std::string Utf8(const CString& text) { return text.ToUtf8(); }

// A record as one readable line, so that a failed comparison shows what differs.
inline std::string Describe(const ZobexSubEx& s) {
    return "{playTime=\"" + Utf8(s.playTime) + "\" message=\"" + Utf8(s.message) +
           "\" isCData=" + std::to_string(s.isCData) + " fontsize=\"" + Utf8(s.style.fontsize) +
           "\" color=\"" + Utf8(s.style.color) + "\" mode=\"" + Utf8(s.style.mode) + "\" times=\"" +
           Utf8(s.times) + "\"}";
}

// Equal records with equal isCData flags, in the same order.
inline void ExpectRecords(const std::vector<ZobexSubEx>& actual,
                          const std::vector<ZobexSubEx>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("record " + std::to_string(i));
        EXPECT_EQ(Describe(actual[i]), Describe(expected[i]));
    }
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The lines of a text, without their line breaks.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Tests run with the traces off; a test that checks traces turns them on while it captures
// standard output.
class SplicerTest : public ::testing::Test {
protected:
    void SetUp() override { SetTraceEnabled(false); }
    void TearDown() override { SetTraceEnabled(true); }

    void StartTraces() {
        SetTraceEnabled(true);
        ::testing::internal::CaptureStdout();
    }
    std::string StopTraces() {
        std::fflush(stdout);
        SetTraceEnabled(false);
        return ::testing::internal::GetCapturedStdout();
    }
};
