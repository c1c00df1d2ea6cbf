#!/usr/bin/env bash
# Checks that every C++ file of the sources (outside the build folders and node_modules) is
# laid out as clang-format 14, Debian 12's, lays it out with the repository's .clang-format.
# Prints each place that differs; `clang-format-14 -i <file>` mends it.
#   bash scripts/check-format.sh [source folder]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

if ! command -v clang-format-14 >/dev/null; then
  echo "format: clang-format-14 is missing: bash scripts/install-deps.sh installs it" >&2
  exit 1
fi
mapfile -d '' files < <(find . \( -name .git -o -path './build*' -o -path ./.cache -o -name node_modules \) -prune \
  -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if [ ${#files[@]} -eq 0 ]; then
  echo "format: no C++ files under $PWD" >&2
  exit 1
fi
if ! printf '%s\0' "${files[@]}" | xargs -0 clang-format-14 --style=file --dry-run --Werror; then
  echo "format: the places above differ from clang-format-14's layout" >&2
  exit 1
fi
echo "format: ${#files[@]} C++ files as clang-format-14 lays them out"
