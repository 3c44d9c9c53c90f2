#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_licences.sh README BINARY...
#
# Every Debian library that the programs and libraries link directly must be listed in the
# README's table of dependencies, under its source package, with a licence that lets an MIT
# project link it (permissive, or LGPL for a shared library, or a GPL with a linking exception).
set -euo pipefail

readme=$1
shift
allowed='^(MIT|X11|Expat|ISC|BSD-2-Clause|BSD-3-Clause|Zlib|libpng|HPND|FTL|LGPL-2\.1\+|LGPL-3|GPL-3 with the GCC runtime exception)( or .*)?$'

fail=0
# The licence column of the README's row for a source package, or nothing.
licence_of() { sed -nE "s/^\| \`$1\` \| ([^|]+) \|.*/\1/p" "$readme" | sed 's/ *$//' | head -n 1; }

for binary in "$@"; do
    for needed in $(readelf -d "$binary" | sed -nE 's/.*\(NEEDED\).*\[(.*)\]/\1/p'); do
        case $needed in libsplicer* | libtunecraft* | libcommentbase*) continue ;; esac
        path=$(ldd "$binary" | awk -v lib="$needed" '$1 == lib { print $3 } $1 ~ ("/" lib "$") { print $1 }' | head -n 1)
        [[ -n "$path" ]] || { echo "FAIL: $binary needs $needed, which is not found"; fail=1; continue; }
        file=$(basename "$(readlink -f "$path")")
        package=$(dpkg -S "*/$file" 2>/dev/null | sed -nE 's/^([^:]+):.*/\1/p' | head -n 1)
        [[ -n "$package" ]] || { echo "FAIL: $needed ($path) belongs to no Debian package"; fail=1; continue; }
        source=$(dpkg-query -W -f='${source:Package}' "$package")
        licence=$(licence_of "$source")
        if [[ -z "$licence" ]]; then
            echo "FAIL: $needed comes from $source, which the README's dependency table does not list"
            fail=1
        elif ! [[ "$licence" =~ $allowed ]]; then
            echo "FAIL: $source is listed under \"$licence\", which an MIT project cannot link"
            fail=1
        fi
    done
done
[[ $fail -eq 0 ]] && echo "every linked library is listed with a licence that allows it"
exit $fail
