#!/bin/sh
# Formats the C++ sources of src/, tests/, tools/ and bench/ by .clang-format.
#   scripts/format.sh           rewrites the files in place
#   scripts/format.sh --check   changes nothing; lists the files that would
#                               change and the share of lines, exit 1 if any
set -e
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is not installed (scripts/install-deps.sh)" >&2; exit 2; }
files=$(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'tools/*.cpp' 'tools/*.h' 'bench/*.cpp' 'bench/*.h')
if [ "$1" != "--check" ]; then
    echo "$files" | xargs clang-format -i --style=file
    exit 0
fi
changed=0
total=0
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for f in $files; do
    clang-format --style=file "$f" > "$out"
    n=$(diff "$f" "$out" | grep -c '^<' || true)
    total=$((total + $(wc -l < "$f")))
    if [ "$n" -gt 0 ]; then
        echo "$f: $n lines"
        changed=$((changed + n))
    fi
done
echo "$changed of $total lines would change"
[ "$changed" -eq 0 ]
