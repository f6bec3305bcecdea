#!/usr/bin/env bash
# Checks the names that docs/architecture.md gives against the code as it stands, so that the map
# names no function that was renamed or moved:
#   - each `file:function` (a path, or a file name in the folder last named, or else the one file of
#     that name in the tree) must be a file that defines the function;
#   - each other file or path in backquotes must exist;
#   - each other name in backquotes (`Class`, `Type::Member`) must be a word of some source file.
# Prints one line per name not found and ends with status 1 when there is any. Builds nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
map=${1:-docs/architecture.md}

files=$(git ls-files --cached --others --exclude-standard)
faults=0
lastdir=""

fault() {
    echo "check-map: $*"
    faults=$((faults + 1))
}

# The one file of that name in the tree, or nothing.
find_file() {
    local matches
    matches=$(printf '%s\n' "$files" | grep -E "(^|/)$(printf '%s' "$1" | sed 's/[.]/[.]/g')\$" || true)
    [ "$(printf '%s\n' "$matches" | grep -c .)" = 1 ] && printf '%s\n' "$matches"
}

# The file defines the function (its last part, after any "::"): a line that gives a type or a
# class before the name and an opening parenthesis after it, and is no statement.
defines() {
    local file=$1 name=${2##*::}
    local word='[A-Za-z_][A-Za-z0-9_]*'
    grep -E "^[[:space:]]*(${word}::)+${name}[[:space:]]*\(|^[[:space:]]*[A-Za-z_][A-Za-z0-9_:<>,*&]*([[:space:]]+[A-Za-z_][A-Za-z0-9_:<>,*&]*)*[[:space:]]+[*&]*(${word}::)*${name}[[:space:]]*\(" "$file" |
        grep -vE '^[[:space:]]*(return|else|case|throw|delete|new|using|typedef)[[:space:]]|;[[:space:]]*$' |
        grep -q .
}

# A bare name is found when its last part is a word of some source file.
known_name() {
    git grep -qw -e "${1##*::}" -- '*.cpp' '*.h' '*.cmake' '*CMakeLists.txt'
}

while IFS= read -r token; do
    token=${token#\`}
    token=${token%\`}
    if [[ $token =~ ^([A-Za-z0-9_./]+\.(cpp|h)):([A-Za-z0-9_:~]+)$ ]]; then
        file=${BASH_REMATCH[1]}
        name=${BASH_REMATCH[3]}
        path=""
        if [[ $file == */* ]]; then
            path=$file
        elif [ -n "$lastdir" ] && [ -f "$lastdir/$file" ]; then
            path=$lastdir/$file
        else
            path=$(find_file "$file" || true)
        fi
        if [ -z "$path" ] || [ ! -f "$path" ]; then
            fault "no file $file (for $name)"
            continue
        fi
        lastdir=$(dirname "$path")
        defines "$path" "$name" || fault "$path does not define $name"
    elif [[ $token =~ ^[A-Za-z0-9_./\<\>-]+\.(cpp|h|cmake|md|sh|py|xml|png|scr)$ ]]; then
        if [[ $token == */* ]]; then
            [[ $token == *"<"* ]] || printf '%s\n' "$files" | grep -qE "(^|/)$(printf '%s' "$token" | sed 's/[.]/[.]/g')\$" || fault "no file $token"
        else
            [ -n "$(find_file "$token" || true)" ] || printf '%s\n' "$files" | grep -qF "/$token" || fault "no file $token"
        fi
    elif [[ $token =~ ^[a-z]+(/[a-z]+)+/?$ ]]; then
        [ -d "$token" ] || fault "no folder $token"
    elif [[ $token =~ ^[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_~][A-Za-z0-9_]*)*(\(\))?$ ]]; then
        known_name "${token%()}" || fault "no source names $token"
    fi
done < <(grep -o '`[^`]*`' "$map")

if [ "$faults" -gt 0 ]; then
    echo "check-map: $faults name(s) of $map not found"
    exit 1
fi
echo "check-map: every name of $map found"
