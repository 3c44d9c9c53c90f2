#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_manual_page.sh PAGE PROGRAM [--with-commands]
#
# Checks that the manual page PAGE renders without warnings and documents exactly the options
# that PROGRAM --help names: the options of the page are the tags of its items (.TP), those of
# the help every word that starts with one or two dashes. With --with-commands, the commands
# listed in the help (lines "  name OPERAND...") are compared with the tags of the page's
# COMMANDS section, and the help of each command (PROGRAM name --help) counts too.
set -euo pipefail
export LC_ALL=C

page=$1
program=$2
with_commands=${3:-}

fail() {
    echo "FAIL: $*"
    exit 1
}

# Options in text: "-x" or "--name", not preceded by a letter, digit or dash.
options_in() {
    grep -oE '(^|[^[:alnum:]_-])--?[a-zA-Z][a-zA-Z-]*' | sed 's/^[^-]*//' | sort -u
}

warnings=$(groff -t -man -Tutf8 -ww -z "$page" 2>&1) || fail "groff cannot format $page"
[[ -z "$warnings" ]] || fail "groff warns about $page: $warnings"
MANWIDTH=80 man -l "$page" > /dev/null 2>&1 || fail "man -l cannot show $page"

# The tag line of each item: the line after .TP, with roff's escaped dashes as dashes.
page_tags=$(awk 'previous == ".TP" { print } { previous = $1 }' "$page" | sed 's/\\-/-/g')
page_options=$(options_in <<< "$page_tags")

# Only what the help prints counts, not how the program ends: a program built with a leak
# checker may report the toolkit's objects still alive at exit.
help=$("$program" --help 2> /dev/null) || true
[[ -n "$help" ]] || fail "$program --help printed nothing"
help_all=$help
if [[ "$with_commands" == --with-commands ]]; then
    help_commands=$(grep -E '^  [a-z]+ [A-Z]' <<< "$help" | awk '{ print $1 }' | sort -u)
    [[ -n "$help_commands" ]] || fail "$program --help lists no commands"
    page_commands=$(awk '/^\.SH/ { inside = ($2 == "COMMANDS") }
                         inside && previous == ".TP" { print $2 } { previous = $1 }' "$page" |
        sort -u)
    [[ "$page_commands" == "$help_commands" ]] ||
        fail "commands differ: page has [$(echo $page_commands)], help has [$(echo $help_commands)]"
    for command in $help_commands; do
        command_help=$("$program" "$command" --help 2> /dev/null) || true
        [[ -n "$command_help" ]] || fail "$program $command --help printed nothing"
        help_all+=$'\n'$command_help
    done
fi
help_options=$(options_in <<< "$help_all")

if [[ "$page_options" != "$help_options" ]]; then
    echo "only in the page:"
    comm -23 <(echo "$page_options") <(echo "$help_options")
    echo "only in the help:"
    comm -13 <(echo "$page_options") <(echo "$help_options")
    fail "the options of $page and of $program --help differ"
fi
echo "$page documents the $(wc -l <<< "$help_options") options of $program --help"
