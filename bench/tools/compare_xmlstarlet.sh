#!/usr/bin/env bash
# compare_xmlstarlet.sh SPLICER SITE_FILE [LARGE_SITE_FILE]
# Runs `splicer convert` and `splicer shift` (which read and write one comment at a time) on a
# site-format file, each beside the xmlstarlet edit that does the nearest thing (an edit that
# changes nothing; adding 1.5 to every playTime), one after the other, and prints wall-clock
# time, processor time and peak memory with the ratios beside their targets and the load
# average. With LARGE_SITE_FILE (1,000,000 comments), also the tool's peak memory there.
# xmlstarlet is a tool for this benchmark only (Debian package xmlstarlet).
set -euo pipefail
[[ $# -ge 2 ]] || { echo "usage: $0 SPLICER SITE_FILE [LARGE_SITE_FILE]" >&2; exit 2; }
splicer=$1
input=$2
large=${3:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs a command under GNU time, leaving "wall cpu kilobytes" in $scratch/time.
measure() {
    /usr/bin/time -f '%e %U %S %M' -o "$scratch/time" "$@" > "$scratch/out" 2> "$scratch/err" ||
        { cat "$scratch/err" >&2; echo "failed: $*" >&2; exit 1; }
    read -r wall user system kb < "$scratch/time"
    cpu=$(awk -v u="$user" -v s="$system" 'BEGIN { print u + s }')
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
ratio "convert against xmlstarlet:" "$cw" "$cc" "$ck" "$xw" "$xc" "$xk"
ratio "shift against xmlstarlet:" "$sw" "$sc" "$sk" "$yw" "$yc" "$yk"
if [[ -n $large ]]; then
    measure "$splicer" convert "$large" -o "$scratch/convert.xml"
    awk -v k="$kb" 'BEGIN { printf "splicer convert, large file: peak %.1f MB (target <= 64 MB)\n", k / 1024 }'
    measure "$splicer" shift "$large" 1.5 -o "$scratch/shift.xml"
    awk -v k="$kb" 'BEGIN { printf "splicer shift, large file:   peak %.1f MB (target <= 64 MB)\n", k / 1024 }'
fi
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
