#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_completion.sh COMPLETION_FILE PROGRAM
#
# Loads bash-completion and the completion file into a non-interactive bash, then completes
# command lines through the function registered for "splicer" and checks the answers: the
# commands, each command's options against what PROGRAM's help names, the values of
# --format, and file names in a scratch folder.
set -euo pipefail
export LC_ALL=C

completion=$(realpath "$1")
program=$(realpath "$2")
framework=/usr/share/bash-completion/bash_completion
[[ -r "$framework" ]] || { echo "FAIL: $framework is missing (Debian package bash-completion)"; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/folder"
touch "$scratch/comments.xml" "$scratch/config.cfg" "$scratch/other.xml"
cd "$scratch"

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# complete LINE: the candidates for the last word of LINE (empty after a trailing blank),
# sorted, one a line.
complete_line() {
    bash --norc --noprofile -c '
        source "$1" && source "$2" || exit 3
        read -ra COMP_WORDS <<< "$3"
        [[ "$3" == *" " ]] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        COMP_LINE=$3
        COMP_POINT=${#COMP_LINE}
        registration=$(complete -p splicer) || exit 4
        function=$(sed -E "s/.* -F ([^ ]+) .*/\1/" <<< "$registration")
        "$function" splicer "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf "%s\n" "${COMPREPLY[@]}"
    ' bash "$framework" "$completion" "$1" | sed '/^$/d' | sort -u
}

# expect LINE WORD...: the candidates are exactly the words.
expect() {
    local line=$1
    shift
    local got wanted
    got=$(complete_line "$line")
    wanted=$(printf '%s\n' "$@" | sed '/^$/d' | sort -u)
    [[ "$got" == "$wanted" ]] || fail "\"$line\" completes to [$(echo $got)], expected [$(echo $wanted)]"
}

options_in() {
    grep -oE '(^|[^[:alnum:]_-])--?[a-zA-Z][a-zA-Z-]*' | sed 's/^[^-]*//' | sort -u
}

help=$("$program" --help)
commands=$(grep -E '^  [a-z]+ [A-Z]' <<< "$help" | awk '{ print $1 }' | sort -u)
expect "splicer " $commands -h --help
expect "splicer con" convert
expect "splicer --trace f" filter

# Every option a command's help names is offered for it, and nothing the tool's help does not
# name is offered at all.
all_help_options=$( (echo "$help"; for c in $commands; do "$program" "$c" --help; done) |
    options_in)
for command in $commands; do
    offered=$(complete_line "splicer $command x.xml -")
    [[ -n "$offered" ]] || fail "no options offered for $command"
    missing=$(comm -23 <("$program" "$command" --help | options_in) <(echo "$offered"))
    [[ -z "$missing" ]] || fail "options of $command not offered: $(echo $missing)"
    unknown=$(comm -23 <(echo "$offered") <(echo "$all_help_options"))
    [[ -z "$unknown" ]] || fail "options offered for $command that no help names: $(echo $unknown)"
done
expect "splicer info --f"
expect "splicer filter in.xml --not" --not-contains --not-regex

expect "splicer convert in.xml --format " compact site
expect "splicer convert in.xml --format=c" compact
expect "splicer filter in.xml --mode "
expect "splicer convert c" comments.xml config.cfg
expect "splicer merge comments.xml o" other.xml
expect "splicer convert in.xml -o f" folder
expect "splicer ass in.xml --config co" comments.xml config.cfg

if ((failures > 0)); then
    echo "$failures completion checks failed"
    exit 1
fi
echo "completion of $program checked"
