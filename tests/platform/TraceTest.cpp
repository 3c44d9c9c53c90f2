// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/Trace.h"

extern "C" void TraceProbeA();
extern "C" void TraceProbeB();

namespace {

class TraceSwitch : public ::testing::Test {
protected:
    void TearDown() override { SetTraceEnabled(true); }
};

TEST_F(TraceSwitch, IsOnAtStart) { EXPECT_TRUE(IsTraceEnabled()); }

TEST_F(TraceSwitch, OnPrintsUtf8OnStandardOutput) {
    SetTraceEnabled(true);
    ::testing::internal::CaptureStdout();
    Trace(u"Text: >%s<\n", u"\u5F3E\u5E55 \xD83D\xDE00");
    Trace(u"Error creating file reader, error is %08.8lx", static_cast<int>(0x80070002u));
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Text: >\xE5\xBC\xBE\xE5\xB9\x95 \xF0\x9F\x98\x80<\n"
              "Error creating file reader, error is 80070002");
}

TEST_F(TraceSwitch, OffPrintsAndFormatsNothing) {
    SetTraceEnabled(false);
    EXPECT_FALSE(IsTraceEnabled());
    ::testing::internal::CaptureStdout();
    Trace(u"Element: %s\n", u"data");
    // Formatting this one would read through an invalid pointer and crash the test.
    Trace(u"%s", reinterpret_cast<const char16_t*>(16));
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

TEST_F(TraceSwitch, OnAgainPrintsAgain) {
    SetTraceEnabled(false);
    SetTraceEnabled(true);
    ::testing::internal::CaptureStdout();
    Trace(u"%i", 5);
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "5");
}

TEST_F(TraceSwitch, OneSwitchServesEveryLibrary) {
    SetTraceEnabled(false);
    ::testing::internal::CaptureStdout();
    TraceProbeA();
    TraceProbeB();
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");

    SetTraceEnabled(true);
    ::testing::internal::CaptureStdout();
    TraceProbeA();
    TraceProbeB();
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "A\nB\n");
}

}  // namespace
