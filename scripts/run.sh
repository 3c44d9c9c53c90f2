#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the desktop program and starts it, on the given comment file or on the sample.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target siftwell
file=${1:-samples/sample.xml}
exec build/siftwell/siftwell "$file"
