#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_metainfo.sh METAINFO MIME_XML DESKTOP_ENTRY VERSION
#
# Validates the software centre entry with appstreamcli (without the network) and checks
# that it agrees with the rest of the program's desktop integration: the MIME type it
# provides is the one the MIME package defines, its launchable is the desktop entry, its
# newest release is VERSION, and it references a screenshot.
set -euo pipefail

metainfo=$1
mime=$2
desktop=$3
version=$4

fail() {
    echo "FAIL: $*"
    exit 1
}

command -v appstreamcli > /dev/null || fail "appstreamcli is missing (Debian package appstream)"
appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli refused $metainfo"

# The text of the first element named $1 in $2.
element() { sed -nE "s|.*<$1( [^>]*)?>([^<]*)</$1>.*|\2|p" "$2" | head -n 1; }

mime_type=$(sed -nE 's|.*<mime-type type="([^"]+)".*|\1|p' "$mime")
[[ -n "$mime_type" ]] || fail "$mime defines no MIME type"
[[ "$(element mediatype "$metainfo")" == "$mime_type" ]] ||
    fail "the entry does not provide the MIME type $mime_type"
grep -q "MimeType=.*$mime_type;" "$desktop" || fail "the desktop entry does not offer $mime_type"

[[ "$(element launchable "$metainfo")" == "$(basename "$desktop")" ]] ||
    fail "the entry's launchable is not $(basename "$desktop")"
release=$(sed -nE 's|.*<release version="([^"]+)".*|\1|p' "$metainfo" | head -n 1)
[[ "$release" == "$version" ]] || fail "the newest release is \"$release\", not $version"
[[ "$(element image "$metainfo")" == https://* ]] || fail "the entry references no screenshot"
echo "$metainfo is valid and agrees with the desktop entry and the MIME type"
