#!/usr/bin/env bash
# Runs the static checks of .clang-tidy (clang-tidy 14) over the project's C++ sources.
#   scripts/check-tidy.sh              every source file of the configured build/
#   scripts/check-tidy.sh FILE...      only these
# Needs a configured build/ (it reads build/compile_commands.json). Fails when a check warns.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ ! -f build/compile_commands.json ]; then
  echo "check-tidy: configure build/ first (cmake -S . -B build -G Ninja)" >&2
  exit 2
fi
tidy=$(command -v clang-tidy-14 || command -v clang-tidy || true)
if [ -z "$tidy" ]; then
  echo "check-tidy: clang-tidy not found (apt-get install clang-tidy-14)" >&2
  exit 2
fi

# clang reads the sources like gcc does, except that it knows no GB18030 execution character set;
# the literals' encoding does not matter to the checks, so that one flag is dropped (and
# VARDEL_STATIC_ANALYSIS tells the headers that insist on GBK literals to let it pass).
mkdir -p build/tidy
sed 's/ -fexec-charset=GB18030//g' build/compile_commands.json > build/tidy/compile_commands.json

if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files -- 'src/*.cpp' 'tests/*.cpp' 'fuzz/*.cpp' 'bench/*.cpp' |
                       while read -r f; do grep -qF "\"file\": \"$PWD/$f\"" build/tidy/compile_commands.json && echo "$f"; done)
fi

log=build/tidy/last-run.txt
# Findings are errors (WarningsAsErrors in .clang-tidy) and make clang-tidy exit with 1; a file
# it cannot get through at all (a crash) is named and fails the check too.
printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "$(nproc)" bash -c \
    '"$0" -p build/tidy --quiet --extra-arg=-DVARDEL_STATIC_ANALYSIS "$1" 2>/dev/null
     status=$?
     [ "$status" -le 1 ] || echo "check-tidy: clang-tidy could not finish $1 (exit $status)"' \
    "$tidy" > "$log" || true
cat "$log"
if grep -qE ': (warning|error): |could not finish' "$log"; then
  echo "check-tidy: see the findings above (also in $log)" >&2
  exit 1
fi
echo "check-tidy: ${#files[@]} files, no findings"
