#!/usr/bin/env bash
# The C++ sources as clang-format lays them out (.clang-format at the top):
#   scripts/format.sh          rewrites every file that differs
#   scripts/format.sh --check  names every file that differs and fails; changes nothing
# The planted includes of tests/layers/planted keep their odd spacing on purpose.
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-fix}"
case "$mode" in
  fix | --check) ;;
  *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;;
esac
mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -v '^tests/layers/planted/')
if [ "$mode" = fix ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
differ=()
for file in "${files[@]}"; do
  clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || differ+=("$file")
done
if [ ${#differ[@]} -gt 0 ]; then
  printf 'not as clang-format lays it out: %s\n' "${differ[@]}" >&2
  echo "scripts/format.sh rewrites them" >&2
  exit 1
fi
echo "format: ${#files[@]} files as clang-format lays them out"
