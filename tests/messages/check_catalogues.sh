#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that every text the sources mark for translation has a translation in every
# catalogue, so that a new text cannot be forgotten. Each row: the catalogue, the sources and
# the keywords that mark their texts. Usage: check_catalogues.sh SOURCE_DIR LCONVERT WORK_DIR
set -euo pipefail
src=$1 lconvert=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
cd "$src"

# The code without Qt (gettext) and the desktop program's widgets (Qt Linguist); the program's
# resource tables are checked by walking them (siftwell_translation_tests).
core_sources="siftwell/document/*.cpp siftwell/document/*.h tools/splicer/*.cpp subtitles/*.cpp"
core_keywords="Tr TrUtf8 TrFormat:1 N_ ShowProgress:1"
ui_sources="siftwell/ui/*.cpp siftwell/app/*.cpp"
ui_keywords="UiText N_"
rows=(
    "po/zh_CN.po|$core_sources|$core_keywords"
    "po/en.po|$core_sources|$core_keywords"
    "siftwell/translations/siftwell_zh_CN.ts|$ui_sources|$ui_keywords"
    "siftwell/translations/siftwell_en.ts|$ui_sources|$ui_keywords"
)

failed=0
for row in "${rows[@]}"; do
    IFS='|' read -r catalogue sources keywords <<<"$row"
    name=$(basename "$catalogue")
    pot="$work/$name.pot"
    # shellcheck disable=SC2086
    xgettext --from-code=UTF-8 --language=C++ -k $(printf -- '-k%s ' $keywords) \
        --no-location -o "$pot" $sources 2>/dev/null
    po="$work/$name.po"
    if [[ $catalogue == *.ts ]]; then
        # Qt's context becomes the message context; the sources name none.
        "$lconvert" -i "$catalogue" -o "$po.ctx" -of po
        sed '/^msgctxt /d' "$po.ctx" >"$po"
    else
        cp "$catalogue" "$po"
    fi
    # msgcmp counts untranslated and fuzzy entries as missing.
    if ! msgcmp --no-fuzzy-matching "$po" "$pot" 2>"$work/$name.log"; then
        echo "$catalogue lacks translations:" >&2
        grep -v 'this message is not used' "$work/$name.log" >&2 || true
        failed=1
    else
        echo "$catalogue: every text of its sources is translated"
    fi
done

# A Chinese text of the widgets that no keyword marks would stay Chinese in every language:
# every literal holding a CJK character must be one of the marked texts. Exempt: the sample
# text that dialog units are measured with.
# shellcheck disable=SC2086
xgettext --from-code=UTF-8 --language=C++ -a --no-location -o "$work/ui_all.pot" $ui_sources \
    2>/dev/null
# shellcheck disable=SC2086
xgettext --from-code=UTF-8 --language=C++ -k $(printf -- '-k%s ' $ui_keywords) \
    --no-location -o "$work/ui_marked.pot" $ui_sources 2>/dev/null
unmarked=$(msgcomm --less-than=2 --unique "$work/ui_all.pot" "$work/ui_marked.pot" 2>/dev/null |
    grep -P '^(msgid )?".*[\x{3000}-\x{9FFF}\x{FF00}-\x{FFEF}]' | grep -vx 'msgid "Ag字"' || true)
if [[ -n $unmarked ]]; then
    echo "Chinese texts of $ui_sources that are not marked for translation:" >&2
    echo "$unmarked" >&2
    failed=1
else
    echo "every Chinese text of the widgets is marked for translation"
fi
exit $failed
