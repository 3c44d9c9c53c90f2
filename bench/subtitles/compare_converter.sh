#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# compare_converter.sh SPLICER PEER_COMMAND... -- NICONICO_FILE
# Converts one Niconico file to ASS at 512x384 with `splicer ass` and with another converter
# (its command line up to "--"; the input file and its output are appended as
# "-o OUT FILE"), one after the other, and prints the wall-clock time and peak memory of
# each with their ratios and the load average. Nothing of the other converter is kept.
set -euo pipefail
[[ $# -ge 4 ]] || { echo "usage: $0 SPLICER PEER_COMMAND... -- NICONICO_FILE" >&2; exit 2; }
splicer=$1; shift
peer=()
while [[ $# -gt 0 && $1 != -- ]]; do peer+=("$1"); shift; done
[[ $# -eq 2 ]] || { echo "usage: $0 SPLICER PEER_COMMAND... -- NICONICO_FILE" >&2; exit 2; }
input=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs a command under GNU time, leaving "seconds kilobytes" in $scratch/time.
measure() {
    /usr/bin/time -f '%e %M' -o "$scratch/time" "$@" > "$scratch/out" 2>&1 ||
        { cat "$scratch/out" >&2; echo "failed: $*" >&2; exit 1; }
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
measure "$splicer" ass "$input" -o "$scratch/ours.ass" --size 512x384
read -r ours_s ours_kb < "$scratch/time"
measure "${peer[@]}" -o "$scratch/peer.ass" "$input"
read -r peer_s peer_kb < "$scratch/time"
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v os="$ours_s" -v ok="$ours_kb" -v ps="$peer_s" -v pk="$peer_kb" 'BEGIN {
    printf "%-18s %10s %12s\n", "converter", "wall (s)", "peak (MB)"
    printf "%-18s %10.2f %12.1f\n", "splicer ass", os, ok / 1024
    printf "%-18s %10.2f %12.1f\n", "other converter", ps, pk / 1024
    printf "speed: %.1fx faster (target >= 30x); memory: %.3f of the other (target <= 0.2)\n",
        ps / (os > 0 ? os : 0.01), ok / pk
}'
