#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages the build, the tests and the program need, when missing.
set -euo pipefail

packages=(
    build-essential cmake pkg-config ninja-build
    libexpat1-dev libgtest-dev libgmock-dev
    qt6-base-dev libx11-dev fonts-noto-cjk fonts-symbola
    libass-dev libfontconfig-dev libfreetype-dev libpng-dev libre2-dev
    libprotozero-dev rapidjson-dev
    clang-14 libclang-rt-14-dev clang-format locales
    desktop-file-utils shared-mime-info xvfb
    gettext qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    appstream bash-completion man-db groff-base dpkg-dev lintian file
    mpv ffmpeg
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$p" 2>/dev/null || true)
    [[ "$status" == ii* ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -ne 0 ]]; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
echo "Installing: ${missing[*]}"
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
