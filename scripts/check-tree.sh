#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when a C++ source of the tree differs from what clang-format makes of it
# (.clang-format at the top), or when a source file lacks its SPDX licence line; names each.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
missing=$(git ls-files '*.cpp' '*.h' '*.sh' '*.cmake' '*CMakeLists.txt' '*.py' '*.lua' |
    grep -v -E '^(tests/data|fuzz/corpus|samples)/' |
    while read -r file; do head -n 3 "$file" | grep -q 'SPDX-License-Identifier: MIT' || echo "$file"; done)
if [[ -n "$missing" ]]; then
    echo "These files lack the line SPDX-License-Identifier: MIT near their top:" >&2
    echo "$missing" >&2
    exit 1
fi
