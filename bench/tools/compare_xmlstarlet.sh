#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# compare_xmlstarlet.sh SPLICER SITE_FILE [LARGE_SITE_FILE]
# Runs `splicer convert`, `splicer shift` and `splicer filter` (which read and write one
# comment at a time) on a site-format file, each beside the xmlstarlet edit that does the
# nearest thing (an edit that changes nothing; adding 1.5 to every playTime; deleting every
# comment whose message contains 草, which leaves what `filter --not-contains 草` keeps), one
# after the other, and prints wall-clock time, processor time and peak memory with the ratios
# beside their targets and the load average. `filter --contains 草` (the other half of the
# comments) is printed beside them. With LARGE_SITE_FILE (1,000,000 comments, as gen_site.py
# writes them: five lines a comment), also the tool's peak memory there, and that of repeat
# merging on a copy sorted by play time (one pass) and on the file itself (out of play-time
# order: loaded whole). Each figure is the fastest of three runs.
# xmlstarlet is a tool for this benchmark only (Debian package xmlstarlet).
set -euo pipefail
[[ $# -ge 2 ]] || { echo "usage: $0 SPLICER SITE_FILE [LARGE_SITE_FILE]" >&2; exit 2; }
splicer=$1
input=$2
large=${3:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs a command under GNU time $repeats times (the machine's speed wanders from run to run),
# leaving the fastest run's wall clock, processor time and peak kilobytes in wall, cpu and kb.
repeats=3
measure() {
    local best_wall="" run_wall user system run_kb
    for ((run = 0; run < repeats; ++run)); do
        /usr/bin/time -f '%e %U %S %M' -o "$scratch/time" "$@" > "$scratch/out" 2> "$scratch/err" ||
            { cat "$scratch/err" >&2; echo "failed: $*" >&2; exit 1; }
        read -r run_wall user system run_kb < "$scratch/time"
        if [[ -z $best_wall ]] || awk -v a="$run_wall" -v b="$best_wall" 'BEGIN { exit !(a < b) }'; then
            best_wall=$run_wall
            wall=$run_wall
            cpu=$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')
            kb=$run_kb
        fi
    done
}

row() {  # row NAME WALL CPU KB
    awk -v n="$1" -v w="$2" -v c="$3" -v k="$4" 'BEGIN { printf "%-34s %8.2f %8.2f %10.1f\n", n, w, c, k / 1024 }'
}

ratio() {  # ratio WHAT OURS_WALL OURS_CPU OURS_KB PEER_WALL PEER_CPU PEER_KB
    awk -v n="$1" -v ow="$2" -v oc="$3" -v ok="$4" -v pw="$5" -v pc="$6" -v pk="$7" 'BEGIN {
        printf "%-34s %.2fx faster wall, %.2fx processor (target >= 3x); memory %.3f (target <= 0.1)\n",
            n, pw / ow, pc / oc, ok / pk }'
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf "%-34s %8s %8s %10s\n" "command" "wall s" "cpu s" "peak MB"
measure "$splicer" convert "$input" -o "$scratch/convert.xml"
cw=$wall; cc=$cpu; ck=$kb; row "splicer convert" "$wall" "$cpu" "$kb"
measure xmlstarlet ed "$input"
xw=$wall; xc=$cpu; xk=$kb; row "xmlstarlet ed (no change)" "$wall" "$cpu" "$kb"
measure "$splicer" shift "$input" 1.5 -o "$scratch/shift.xml"
sw=$wall; sc=$cpu; sk=$kb; row "splicer shift 1.5" "$wall" "$cpu" "$kb"
measure xmlstarlet ed -u //playTime -x '. + 1.5' "$input"
yw=$wall; yc=$cpu; yk=$kb; row "xmlstarlet ed -u //playTime" "$wall" "$cpu" "$kb"
measure "$splicer" filter "$input" -o "$scratch/filter.xml" --not-contains 草
fw=$wall; fc=$cpu; fk=$kb; row "splicer filter --not-contains 草" "$wall" "$cpu" "$kb"
measure "$splicer" filter "$input" -o "$scratch/filter.xml" --contains 草
gw=$wall; gc=$cpu; gk=$kb; row "splicer filter --contains 草" "$wall" "$cpu" "$kb"
measure xmlstarlet ed -d "//data[contains(message,'草')]" "$input"
zw=$wall; zc=$cpu; zk=$kb; row "xmlstarlet ed -d contains 草" "$wall" "$cpu" "$kb"
ratio "convert against xmlstarlet:" "$cw" "$cc" "$ck" "$xw" "$xc" "$xk"
ratio "shift against xmlstarlet:" "$sw" "$sc" "$sk" "$yw" "$yc" "$yk"
ratio "filter --not-contains against xml.:" "$fw" "$fc" "$fk" "$zw" "$zc" "$zk"
ratio "filter --contains against xml.:" "$gw" "$gc" "$gk" "$zw" "$zc" "$zk"
if [[ -n $large ]]; then
    peak() {  # peak NAME: the last measure's peak beside the target
        awk -v n="$1" -v k="$kb" 'BEGIN { printf "%-42s peak %.1f MB (target <= 64 MB)\n", n, k / 1024 }'
    }
    measure "$splicer" convert "$large" -o "$scratch/convert.xml"
    peak "splicer convert, large file:"
    measure "$splicer" shift "$large" 1.5 -o "$scratch/shift.xml"
    peak "splicer shift, large file:"
    measure "$splicer" filter "$large" -o "$scratch/filter.xml" --not-contains 草
    peak "splicer filter --not-contains 草, large file:"
    measure "$splicer" filter "$large" -o "$scratch/filter.xml" --regex '(?i)^[ｗw]{2,}|草' \
        --longer-than 2
    peak "splicer filter --regex --longer-than, large:"
    # The comments in play-time order, ties in file order: each comment's five lines as one.
    { head -n 2 "$large"; tail -n +3 "$large" | head -n -1 | paste -d '\t' - - - - - |
        awk -F'[<>]' '{ print $5 "\t" $0 }' | sort -s -t "$(printf '\t')" -k1,1g | cut -f2- |
        tr '\t' '\n'; tail -n 1 "$large"; } > "$scratch/sorted.xml"
    measure "$splicer" filter "$scratch/sorted.xml" -o "$scratch/filter.xml" \
        --merge-repeats 10 --loose
    peak "splicer filter --merge-repeats 10 --loose, sorted:"
    measure "$splicer" filter "$large" -o "$scratch/filter.xml" --merge-repeats 10 --loose
    awk -v w="$wall" -v c="$cpu" -v k="$kb" 'BEGIN {
        printf "%-42s peak %.1f MB, %.2f s wall, %.2f s cpu (loaded whole)\n",
            "splicer filter --merge-repeats 10, unsorted:", k / 1024, w, c }'
fi
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
