#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_install.sh BUILD_DIR WORK_DIR LIBDIR CONSUMER_DIR...
# check_install.sh --prefix PREFIX WORK_DIR LIBDIR CONSUMER_DIR...
#
# Installs the build into WORK_DIR/prefix (or uses PREFIX, where the project is installed
# already, LIBDIR being relative to it), then for every consumer folder configures and builds
# its CMake project twice, once with -DCONSUMER_USE_PKG_CONFIG=OFF (find_package) and once with
# ON (pkg-config), and runs the program "consumer" it builds with a scratch folder as argument.
# A consumer exits 0 when everything it checked held; when the folder holds expected_output.txt,
# each of its lines must also appear in the program's output.
set -euo pipefail

installed=""
if [[ $1 == --prefix ]]; then
    installed=$2
    shift
fi
build=$1
work=$2
libdir=$3
shift 3

rm -rf "$work"
mkdir -p "$work"
if [[ -n "$installed" ]]; then
    prefix=$installed
else
    prefix="$work/prefix"
    cmake --install "$build" --prefix "$prefix" > "$work/install.log"
fi

export CMAKE_PREFIX_PATH="$prefix"
export PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}"

for consumer in "$@"; do
    name=$(basename "$consumer")
    for use_pkg_config in OFF ON; do
        dir="$work/$name-pkgconfig-$use_pkg_config"
        echo "== $name, pkg-config $use_pkg_config"
        cmake -S "$consumer" -B "$dir/build" -DCONSUMER_USE_PKG_CONFIG=$use_pkg_config \
            -DCMAKE_BUILD_TYPE=Release > "$dir.configure.log" 2>&1 ||
            { cat "$dir.configure.log"; exit 1; }
        cmake --build "$dir/build" > "$dir.build.log" 2>&1 || { cat "$dir.build.log"; exit 1; }
        mkdir -p "$dir/scratch"
        output=$("$dir/build/consumer" "$dir/scratch") ||
            { echo "$output"; echo "$name failed (pkg-config $use_pkg_config)"; exit 1; }
        if [[ -f "$consumer/expected_output.txt" ]]; then
            while IFS= read -r line; do
                grep -qxF -- "$line" <<< "$output" ||
                    { echo "$output"; echo "$name: missing output line: $line"; exit 1; }
            done < "$consumer/expected_output.txt"
        fi
        echo "$output" | tail -n 1
    done
done
