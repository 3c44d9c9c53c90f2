#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the tree (formatting, licence lines), builds everything with warnings as errors and
# runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/check-tree.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build
ctest --test-dir build --output-on-failure -j2
# The same suite under AddressSanitizer and UndefinedBehaviorSanitizer, without benchmarks. The
# install test builds small programs against the installed libraries: CXXFLAGS gives them the
# same sanitizers.
asan_flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
# The Debian packages are built and checked once, from the regular build.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCOMMENTTOOLS_BUILD_BENCHMARKS=OFF \
    -DCOMMENTTOOLS_TEST_PACKAGES=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DCMAKE_CXX_FLAGS="$asan_flags"
cmake --build build-asan
# The tool's standard error is compared in tests: the report of suppressed leaks stays off it.
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" CXXFLAGS="$asan_flags" \
    ctest --test-dir build-asan --output-on-failure -j2
# Each fuzz target once over its seed corpus: a quick regression check (fuzz/README.md).
fuzz/run.sh 0
