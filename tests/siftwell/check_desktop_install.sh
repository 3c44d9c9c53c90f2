#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_desktop_install.sh BUILD_DIR WORK_DIR
#
# Installs the build into WORK_DIR/prefix and checks the desktop program's integration: the
# program runs from the prefix, its menu entry opens the file it is given and is offered for
# comment files and XML files, its icon is in the hicolor theme, and the shared MIME database
# of the prefix knows the comment file type as an XML type recognised by its root element.
set -euo pipefail

build=$1
work=$2

rm -rf "$work"
mkdir -p "$work"
prefix="$work/prefix"
share="$prefix/share"
cmake --install "$build" --prefix "$prefix" > "$work/install.log"

fail() {
    echo "FAIL: $*"
    exit 1
}

for file in bin/siftwell share/applications/siftwell.desktop \
    share/icons/hicolor/scalable/apps/siftwell.svg share/icons/hicolor/48x48/apps/siftwell.png \
    share/mime/packages/siftwell.xml; do
    [[ -e "$prefix/$file" ]] || fail "$file was not installed"
done

QT_QPA_PLATFORM=offscreen "$prefix/bin/siftwell" --help 2>/dev/null | grep -q '^Usage:' ||
    fail "the installed siftwell does not run"

entry="$share/applications/siftwell.desktop"
for line in 'Exec=siftwell %f' 'Icon=siftwell' 'Type=Application' \
    'MimeType=application/x-siftwell-comments;application/xml;'; do
    grep -qxF -- "$line" "$entry" || fail "the menu entry lacks the line: $line"
done
# Offered, not made the default: no list of default programs is installed.
[[ ! -e "$share/applications/mimeapps.list" ]] || fail "a mimeapps.list was installed"

if command -v desktop-file-validate > /dev/null; then
    desktop-file-validate "$entry" || fail "desktop-file-validate refused the menu entry"
else
    echo "desktop-file-validate not found: the menu entry's syntax is not checked"
fi

if command -v update-mime-database > /dev/null; then
    update-mime-database "$share/mime"
    grep -qxF ' information application/x-siftwell-comments' "$share/mime/XMLnamespaces" ||
        fail "the MIME database does not know comment files by their root element"
    grep -qxF 'application/x-siftwell-comments application/xml' "$share/mime/subclasses" ||
        fail "the comment file type is not a kind of XML file"
else
    echo "update-mime-database not found: the MIME type is not compiled"
fi
echo "desktop integration installed and checked in $prefix"
