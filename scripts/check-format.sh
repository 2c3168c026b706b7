#!/usr/bin/env bash
# Checks that every .cpp and .h file of the project follows the layout in
# .clang-format. Lists the files that do not, with the command that fixes
# them, and fails. Fails as well, saying why, when there is nothing to check
# or clang-format cannot check.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "Layout: $*" >&2
  exit 1
}

# git's list only when this directory is the root of its own work tree. A
# copy without .git that sits inside another work tree (a home directory kept
# in git, a release unpacked in a repository) is not that tree's business:
# git would list none of its files.
top=$(git rev-parse --show-toplevel 2>/dev/null || true)
if [ -n "$top" ] && [ "$(cd "$top" && pwd -P)" = "$(pwd -P)" ]; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h')
else
  # Every source file outside the build directories.
  mapfile -t files < <(find . \( -path './build*' -o -path './.git' \) -prune -o \
    -type f \( -name '*.cpp' -o -name '*.h' \) -print | sed 's#^\./##' | sort)
fi
[ ${#files[@]} -gt 0 ] || fail "found no source files to check in $(pwd)"

command -v clang-format >/dev/null || fail "clang-format is not installed (scripts/setup.sh installs it)"
[ -f .clang-format ] || fail "no .clang-format in $(pwd)"
# A layout clang-format cannot read fails here, once, rather than as every file.
if ! problem=$(clang-format --style=file --dump-config 2>&1 >/dev/null) || [ -n "$problem" ]; then
  fail "clang-format cannot read .clang-format: $problem"
fi

bad=()
for f in "${files[@]}"; do
  if ! problem=$(clang-format --style=file --dry-run --Werror "$f" 2>&1 >/dev/null); then
    # Only a report of the layout itself means the file is out of format;
    # anything else is clang-format failing, and says so.
    case $problem in
      *"[-Wclang-format-violations]"*) bad+=("$f") ;;
      *) fail "clang-format failed on $f: ${problem:-exit status only}" ;;
    esac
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
