#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_installed_catalogues.sh BUILD_DIR WORK_DIR
#
# Installs the build into WORK_DIR/prefix and checks that the installed programs find their
# catalogues beside themselves: each catalogue is in place, and the installed splicer and
# siftwell print their help in the language of the locale.
set -euo pipefail
build=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log"

failed=0
for language in zh_CN en; do
    for file in "share/locale/$language/LC_MESSAGES/commenttools.mo" \
        "share/siftwell/translations/siftwell_$language.qm"; do
        [[ -f "$prefix/$file" ]] || { echo "not installed: $file"; failed=1; }
    done
done

# Each row: program, locale, a line its help must hold.
rows=(
    "splicer|en_US.UTF-8|Usage: splicer [OPTIONS] COMMAND ARGUMENTS..."
    "splicer|zh_CN.UTF-8|用法：splicer [选项] 命令 参数..."
    "splicer|C.UTF-8|用法：splicer [选项] 命令 参数..."
    "siftwell|en_US.UTF-8|Lists, filters, ticks, shifts and saves bullet comment files."
    "siftwell|zh_CN.UTF-8|列出、筛选、勾选、时间偏移并保存弹幕文件。"
)
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config"
unset LANGUAGE LC_ALL LC_MESSAGES
for row in "${rows[@]}"; do
    IFS='|' read -r program locale line <<<"$row"
    [[ -x "$prefix/bin/$program" ]] || continue
    help=$(LANG=$locale "$prefix/bin/$program" --help 2>&1 || true)
    if grep -qxF -- "$line" <<<"$help"; then
        echo "$program under $locale: $line"
    else
        echo "$program under $locale lacks the line: $line"
        echo "$help" | head -5
        failed=1
    fi
done
exit $failed
