#!/usr/bin/env bash
# Budgets of the WebAssembly build, one part each; prints every figure and whether it keeps
# its budget, and fails when one does not.
#
#   bench/web.sh [PART...]      parts: driver, page (all parts when none is named)
#
#   driver   the WebAssembly vardel-script under Node against the native one on one long
#            script (a few thousand commands of a session: typing, ticking, assessing, dumping
#            and a save now and then); budget: at most 2.5 times the native time. The two take
#            turns, so both meet the same load; the ratio of the medians counts. For the
#            record it also times the same script without its saves (the native driver's
#            time is then mostly computing, the other's mostly Node's start) and an empty one.
#
#   page     the page's first visit in headless Chromium (web/bench/page-budgets.mjs): all it
#            transfers, each file counted gzipped, at most 500 KB; and the time from navigation
#            to a window that takes input against a floor page (static HTML, one Chinese label),
#            both first visits in fresh profiles, taking turns: at most 2 times (medians).
#
# Needs the native build in $VARDEL_BUILD (default build/; a Release build gives the fairest
# native figure) and the WebAssembly build in $VARDEL_WEB_BUILD (default build-web/,
# scripts/web.sh build). $VARDEL_BENCH_ROUNDS rounds (default 7).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${VARDEL_BUILD:-$root/build}
web_build=${VARDEL_WEB_BUILD:-$root/build-web}
rounds=${VARDEL_BENCH_ROUNDS:-7}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
over_budget=0

# report NAME FIGURE BUDGET UNIT: one line; a figure above its budget fails the run.
report() {
  local verdict=within
  if awk -v figure="$2" -v budget="$3" 'BEGIN { exit !(figure > budget) }'; then
    verdict=OVER
    over_budget=1
  fi
  printf '%-28s %10s %s (budget %s %s: %s)\n' "$1" "$2" "$4" "$3" "$4" "$verdict"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Seconds of one run of a command, its output thrown away.
seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.4f\n", e - s }'
}

# The golden script of three heroes played over and over with other numbers each time, and a
# save of every hero under its own name: typing, ticking, assessing, dumping and the
# profile file all take their share.
long_script() {
  local round
  for round in $(seq 0 29); do
    sed -e "s/^type 编辑框7 41$/type 编辑框7 $((20 + round))/" \
        -e "s/^type 编辑框1 300$/type 编辑框1 $((200 + 10 * round))/" \
        "$root/tests/scripts/three_heroes.txt"
    printf 'type 编辑框2 英雄%d\nclick 按钮4\ndump\n' "$round"
  done
}

part_driver() {
  local native=$build/src/script/vardel-script web=$web_build/vardel-script.js
  [ -x "$native" ] || { echo "no native driver at $native" >&2; exit 2; }
  [ -f "$web" ] || { echo "no WebAssembly driver at $web (scripts/web.sh build)" >&2; exit 2; }
  long_script >"$work/long.txt"
  local commands
  commands=$(grep -cv '^\(#\|$\)' "$work/long.txt")
  # The two must agree before their times mean anything.
  mkdir "$work/check-native" "$work/check-web"
  "$native" --dir "$work/check-native" "$work/long.txt" >"$work/native.out"
  node "$web" --dir "$work/check-web" "$work/long.txt" >"$work/web.out"
  cmp -s "$work/native.out" "$work/web.out" || { echo "the two drivers print different output" >&2; exit 1; }

  grep -v '^click 按钮4$' "$work/long.txt" >"$work/unsaved.txt"
  : >"$work/empty.txt"

  local round script
  for round in $(seq "$rounds"); do
    for script in long unsaved empty; do
      rm -rf "$work/dir" && mkdir "$work/dir"
      seconds "$native" --dir "$work/dir" "$work/$script.txt" >>"$work/native-$script.times"
      rm -rf "$work/dir" && mkdir "$work/dir"
      seconds node "$web" --dir "$work/dir" "$work/$script.txt" >>"$work/web-$script.times"
    done
  done
  local native_time web_time
  for script in empty unsaved long; do
    native_time=$(median <"$work/native-$script.times")
    web_time=$(median <"$work/web-$script.times")
    case $script in
      empty) echo "driver, empty script: native ${native_time} s, WebAssembly under Node ${web_time} s" ;;
      unsaved) echo "driver, the script without its saves: native ${native_time} s, WebAssembly under Node" \
        "${web_time} s ($(awk -v w="$web_time" -v n="$native_time" 'BEGIN { printf "%.1f", w / n }') x)" ;;
      long)
        echo "driver, $commands commands, $rounds rounds: native ${native_time} s, WebAssembly under Node ${web_time} s"
        report "driver time ratio" "$(awk -v w="$web_time" -v n="$native_time" 'BEGIN { printf "%.2f", w / n }')" 2.5 \
          "x native"
        ;;
    esac
  done
}

part_page() {
  local site=$web_build/site
  [ -f "$site/version.txt" ] || { echo "no page at $site (scripts/web.sh build)" >&2; exit 2; }
  [ -d "$root/web/node_modules/playwright-core" ] || { echo "no Node packages in web/ (scripts/web.sh test installs them)" >&2; exit 2; }
  node "$root/web/bench/page-budgets.mjs" "$site" "$rounds" >"$work/page.out" || true
  cat "$work/page.out"
  local transfer ratio
  transfer=$(sed -n 's/^page first visit: \([0-9.]*\) KB.*/\1/p' "$work/page.out")
  ratio=$(sed -n 's/.*ratio \([0-9.]*\) (budget.*/\1/p' "$work/page.out")
  [ -n "$transfer" ] && [ -n "$ratio" ] || { echo "the page's figures are missing" >&2; exit 1; }
  report "page first visit" "$transfer" 500 "KB gzipped"
  report "page time to input" "$ratio" 2 "x floor page"
}

parts=("$@")
[ ${#parts[@]} -gt 0 ] || parts=(driver page)
for part in "${parts[@]}"; do
  case "$part" in
    driver) part_driver ;;
    page) part_page ;;
    *) echo "bench/web.sh: no part named $part" >&2; exit 2 ;;
  esac
done
exit "$over_budget"
