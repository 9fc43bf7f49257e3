#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The manual pages and the bash completion say what the programs do: every option a program's
# --help names is in its manual page, every command and option of `varneqz-cli help` is in
# the CLI's page and completes, and groff formats the pages without a warning.
set -uo pipefail
bin=$1
source_dir=$2
if ! command -v groff >/dev/null; then
    echo "groff is not installed"
    exit 77
fi

failed=0
fail() {
    echo "$*"
    failed=1
}

# A page as plain text, without bold or underlining.
render() {
    groff -man -Tutf8 -P-cbou "$1" 2>/dev/null | sed 's/‐/-/g'
}

for program in varneqz varne40-updater varneqz-cli varneqz-emu; do
    page=$source_dir/doc/man/$program.1
    warnings=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
    [ -z "$warnings" ] || fail "$program.1: groff warns: $warnings"
    text=$(render "$page")
    for option in $(env -u DISPLAY -u WAYLAND_DISPLAY "$bin/$program" --help |
        grep -o -- '--[a-z-]*' | sort -u); do
        grep -q -- "$option" <<<"$text" || fail "$program.1 does not name $option"
    done
done

# The commands of varneqz-cli: the words of each usage line before its first argument.
# The usage ends where two spaces set the summary apart.
commands=$("$bin/varneqz-cli" help | sed -n 's/^  varneqz-cli \([^ ]\+\( [^ ]\+\)*\).*/\1/p' | while read -r -a words; do
    name=""
    for word in "${words[@]}"; do
        [[ $word =~ ^[a-z][a-z-]*$ ]] || break
        name+="${name:+ }$word"
    done
    [ -n "$name" ] && [ "$name" != help ] && echo "$name"
done | sort)
[ "$(wc -l <<<"$commands")" -ge 15 ] || fail "varneqz-cli help lists too few commands: $commands"

source "$source_dir/doc/completion/varneqz-cli"
completed=$(for entry in "${_varneqz_cli_commands[@]}"; do echo "${entry%%:*}"; done | sort)
[ "$completed" = "$commands" ] ||
    fail "the completion's commands differ from varneqz-cli help:" \
        "$(diff <(echo "$commands") <(echo "$completed"))"

cli_page=$(render "$source_dir/doc/man/varneqz-cli.1")
while read -r name; do
    grep -qE "^ {7}$name( |$)" <<<"$cli_page" || fail "varneqz-cli.1 does not describe '$name'"
    read -r -a words <<<"$name"
    expected=$( (
        "$bin/varneqz-cli" help "${words[@]}" | head -1 | grep -o -- '--[a-z-]*'
        echo --help
    ) | sort -u)
    COMP_WORDS=(varneqz-cli "${words[@]}" --)
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _varneqz_cli
    offered=$(printf '%s\n' "${COMPREPLY[@]}" | sort -u)
    [ "$offered" = "$expected" ] ||
        fail "'varneqz-cli $name --<Tab>' offers" $offered "instead of" $expected
done <<<"$commands"

# The first word completes to every command's first word, the second to the rest.
COMP_WORDS=(varneqz-cli "")
COMP_CWORD=1
_varneqz_cli
[ "$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')" = \
    "$(printf '%s\n' $(cut -d' ' -f1 <<<"$commands" | sort -u) help --help --version | sort |
        tr '\n' ' ')" ] || fail "the first word completes to ${COMPREPLY[*]}"
COMP_WORDS=(varneqz-cli help macro "")
COMP_CWORD=3
_varneqz_cli
[ "${COMPREPLY[*]}" = "$(sed -n 's/^macro //p' <<<"$commands" | tr '\n' ' ' | sed 's/ $//')" ] ||
    fail "'varneqz-cli help macro <Tab>' offers ${COMPREPLY[*]}"
exit $failed
