#!/usr/bin/env bash
# Formats every C++ source of the project with .clang-format; with --check it changes nothing,
# names each file that is not formatted, and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
# pc/services/johab_table.cpp is written by tools/johabtable: its layout is the generator's.
mapfile -t files < <(git ls-files '*.cpp' '*.h' ':!pc/services/johab_table.cpp')
if [ "${1:-}" != --check ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
unformatted=0
for f in "${files[@]}"; do
  if ! clang-format "$f" | cmp -s - "$f"; then
    echo "not formatted: $f" >&2
    unformatted=1
  fi
done
((unformatted == 0)) || echo "format: run scripts/format.sh to format them" >&2
exit "$unformatted"
