#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets and runs them one after another.
#   fuzz/run.sh [seconds] [target...]
# With seconds > 0 each target fuzzes that long (at the lowest priority), keeping what it
# finds in build-fuzz/corpus/<target> and any crashing input in build-fuzz/artifacts/<target>.
# With seconds 0 (the default) each target only runs over its seed corpus once: a quick
# regression check. Targets: site_reader nico_reader compact_reader site_round_trip
# protobuf_reader json_reader pipeline_equality filter_equality config_xml config_text
# subtitle_layout.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-0}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(site_reader nico_reader compact_reader site_round_trip protobuf_reader json_reader
        pipeline_equality
        filter_equality config_xml config_text subtitle_layout)
fi

build=build-fuzz
CC=clang-14 CXX=clang++-14 cmake -S fuzz -B "$build" -G Ninja >/dev/null
cmake --build "$build" -j2

# Leaks are findings too; a run that takes over 10 s on one input is a hang.
options=(-timeout=10 -rss_limit_mb=2048 -max_len=16384 -print_final_stats=1)
for target in "${targets[@]}"; do
    echo "== $target"
    seeds=fuzz/corpus/$target
    if [ "$seconds" -eq 0 ]; then
        "$build/fuzz_$target" "${options[@]}" -runs=0 "$seeds"
    else
        found=$build/corpus/$target
        artifacts=$build/artifacts/$target/
        mkdir -p "$found" "$artifacts"
        nice -n 19 "$build/fuzz_$target" "${options[@]}" -max_total_time="$seconds" \
            -artifact_prefix="$artifacts" "$found" "$seeds"
    fi
done
