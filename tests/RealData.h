// SPDX-License-Identifier: MIT
// The real comment files live beside the project (../shared/data/real), not in it: a test that
// reads them starts with REQUIRE_REAL_DATA(), which skips it with a message when a clone of
// the project stands alone.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

inline bool HaveRealData() { return std::filesystem::is_directory(REAL_DATA_DIR); }

#define REQUIRE_REAL_DATA()                                              \
    if (!HaveRealData())                                                 \
    GTEST_SKIP() << "the real comment files are missing (" REAL_DATA_DIR \
                    "); this "                                           \
                    "test reads them"
