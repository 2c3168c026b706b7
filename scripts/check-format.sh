#!/usr/bin/env bash
# Checks that every tracked .cpp and .h file follows the layout in
# .clang-format. Lists the files that do not, with the command that fixes
# them, and fails.
set -euo pipefail
cd "$(dirname "$0")/.."

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  # An unpacked copy without git's history: every source file outside the
  # build directories.
  mapfile -t files < <(find . \( -path './build*' -o -path './.git' \) -prune -o \
    -type f \( -name '*.cpp' -o -name '*.h' \) -print | sed 's#^\./##' | sort)
fi

bad=()
for f in "${files[@]}"; do
  if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then
    bad+=("$f")
  fi
done

if [ ${#bad[@]} -gt 0 ]; then
  echo "These files do not follow the layout in .clang-format:" >&2
  printf '  %s\n' "${bad[@]}" >&2
  echo "Fix them with:" >&2
  echo "  clang-format -i ${bad[*]}" >&2
  exit 1
fi
echo "Layout: all ${#files[@]} source files follow .clang-format."
