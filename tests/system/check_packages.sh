#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_packages.sh BUILD_DIR WORK_DIR SAMPLE_FILE CHECK_INSTALL CONSUMER_DIR...
#
# Builds the Debian packages of BUILD_DIR with cpack into WORK_DIR/debs and checks them:
# dependencies came from dpkg-shlibdeps (every package with a program or library depends on
# libc6), no file is in two packages, lintian reports no error (its warnings are printed).
# Then it unpacks every package into WORK_DIR/root with dpkg-deb -x, runs the tool from there
# on SAMPLE_FILE, shows both manual pages, and builds the consumers against the unpacked
# development packages with CHECK_INSTALL (tests/install/check_install.sh).
set -euo pipefail

build=$1
work=$2
sample=$3
check_install=$4
shift 4

fail() {
    echo "FAIL: $*"
    exit 1
}

rm -rf "$work"
mkdir -p "$work/debs"
(cd "$build" && cpack -G DEB -B "$work/debs" > "$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log"; fail "cpack could not build the packages"; }
debs=("$work"/debs/*.deb)
[[ -e "${debs[0]}" ]] || fail "cpack made no package"

for deb in "${debs[@]}"; do
    name=$(dpkg-deb -f "$deb" Package)
    echo "== $name: $(dpkg-deb -f "$deb" Depends)"
    if dpkg-deb -c "$deb" | grep -qE '^-..x.* \./usr/(bin|lib)/|^-.* \./[^ ]*\.so\.[0-9]'; then
        dpkg-deb -f "$deb" Depends | grep -qE '(^|, )libc6( |,|$)' ||
            fail "$name has binaries but no dependency from dpkg-shlibdeps"
    fi
    dpkg-deb -c "$deb" | grep -v '^d' | sed -E 's/.* \.(\/[^ ]*)( -> .*)?$/\1/' |
        sed "s|\$| $name|" >> "$work/files.txt"
done
shared=$(awk '{ print $1 }' "$work/files.txt" | sort | uniq -d)
[[ -z "$shared" ]] || fail "files in more than one package: $shared"

if ! lintian --fail-on error --tag-display-limit 0 "${debs[@]}" > "$work/lintian.log" 2>&1; then
    cat "$work/lintian.log"
    fail "lintian reports errors"
fi
echo "lintian: $(grep -c '^E:' "$work/lintian.log" || true) errors," \
    "$(grep -c '^W:' "$work/lintian.log" || true) warnings"
grep -E '^W:' "$work/lintian.log" || true

root="$work/root"
for deb in "${debs[@]}"; do dpkg-deb -x "$deb" "$root"; done

tool="$root/usr/bin/splicer"
[[ -x "$tool" ]] || fail "no package installs /usr/bin/splicer"
"$tool" --help > /dev/null || fail "the unpacked tool does not run"
"$tool" convert "$sample" -o "$work/converted.xml" > /dev/null 2>&1 ||
    fail "the unpacked tool cannot convert $sample"
"$tool" info "$work/converted.xml" > "$work/info.txt" 2>&1 ||
    fail "the unpacked tool cannot read what it wrote"
for page in splicer siftwell; do
    file=$(find "$root/usr/share/man/man1" -name "$page.1*")
    [[ -n "$file" ]] || fail "no package installs the manual page $page(1)"
    MANWIDTH=80 man -l "$file" > /dev/null 2>&1 || fail "man -l cannot show $file"
done

libdir=$(dirname "$(find "$root/usr" -name 'libsplicer.so' | head -n 1)")
[[ -d "$libdir" ]] || fail "no package installs the link name libsplicer.so"
"$check_install" --prefix "$root/usr" "$work/consumers" "${libdir#"$root/usr/"}" "$@"
echo "packages built, checked and used from $root"
