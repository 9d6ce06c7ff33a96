#!/usr/bin/env bash
# Start-up of the windowed planner against the floor: the least a Qt Widgets program does to
# show a window of the planner's size with a tab control and Chinese text. Prints the time
# until the main window is mapped (the update server accepts and never answers), the idle
# peak memory, and what ticking every weapon adds. The two programs take turns, so both
# meet the same load; compare the ratios, not the absolute figures.
#
#   bench/startup.sh [BUILD-DIR] [ROUNDS]
#
# BUILD-DIR holds the planner (default: build). The weapon figures come from
# BUILD-DIR/bench/startup_memory (configure with -DVARDEL_BENCH=ON); without it they are
# left out. Runs on an X server of its own (Xvfb on a free display) unless DISPLAY is set.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-21}

work=$(mktemp -d)
server=
xserver=
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi
  if [ -n "$xserver" ]; then kill "$xserver" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ]; then
  # Xvfb picks a free display itself and writes its number when it is ready.
  Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/display" 2>/dev/null &
  xserver=$!
  for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -1 "$work/display")"
fi

cmake -S "$here/startup" -B "$work/tools" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/tools" >/dev/null
waitmap=$work/tools/waitmap
floor=("$work/tools/floor" --cjk)
# A copy under a name of its own: a program file named vardel ends while another one runs.
# Its network helper goes beside it, where the program looks first.
cp "$build/src/gui/vardel" "$work/vardel-bench"
cp "$build/src/gui/vardel-net" "$work/vardel-net"

python3 "$root/tests/support/servers/http_server.py" "$work" >"$work/port" &
server=$!
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
silent="http://127.0.0.1:$(head -1 "$work/port")/silent"
planner=("$work/vardel-bench" --dir "$work" --online --update-server "$silent")

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "none" }'; }

# Time to the mapped window.
for ((i = 0; i < rounds; i++)); do
  f=$("$waitmap" 1 'Vardel floor' "${floor[@]}" | head -1 || true)
  p=$("$waitmap" 1 'Vardel成长规划' "${planner[@]}" | head -1 || true)
  echo "$f $p" >>"$work/times"
done
floor_ms=$(awk '$1 ~ /^[0-9.]+$/ { print $1 }' "$work/times" | median)
planner_ms=$(awk '$2 ~ /^[0-9.]+$/ { print $2 }' "$work/times" | median)
turn_ratio=$(awk '$1 ~ /^[0-9.]+$/ && $2 ~ /^[0-9.]+$/ { printf "%.3f\n", $2 / $1 }' "$work/times" | median)
timeouts=$(awk '$1 !~ /^[0-9.]+$/ || $2 !~ /^[0-9.]+$/' "$work/times" | wc -l)
echo "rounds: $rounds, floor and planner taking turns (rounds without a figure: $timeouts)"
echo "time to the mapped window: floor median $floor_ms ms, planner median $planner_ms ms," \
  "ratio $(awk -v p="$planner_ms" -v f="$floor_ms" 'BEGIN { printf "%.2f", p / f }')" \
  "(median of the rounds' ratios $turn_ratio)"

# Idle peak memory, a few seconds after the start; then that of the program's children: the
# network helper, which lives while the update check waits for the silent server (10 s).
peak() {
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep 3
  local own children=0 child
  own=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
  for child in $(cat /proc/"$pid"/task/*/children 2>/dev/null); do
    children=$((children + $(awk '/^VmHWM:/ { print $2 }' "/proc/$child/status" 2>/dev/null || echo 0)))
  done
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$own $children"
}
for ((i = 0; i < 5; i++)); do
  echo "$(peak "${floor[@]}") $(peak "${planner[@]}")" >>"$work/memory"
done
floor_kb=$(awk '{ print $1 }' "$work/memory" | median)
planner_kb=$(awk '{ print $3 }' "$work/memory" | median)
helper_kb=$(awk '{ print $4 }' "$work/memory" | median)
echo "idle peak memory: floor median $floor_kb kB, planner median $planner_kb kB," \
  "above the floor $(awk -v p="$planner_kb" -v f="$floor_kb" 'BEGIN { printf "%.1f", (p - f) / 1024 }') MB"
echo "network helper while the check waits: median $helper_kb kB; it ends with the check"

if [ -x "$build/bench/startup_memory" ]; then
  read -r idle page count ticked < <("$build/bench/startup_memory" "$silent" "$build/src/gui/vardel-net" | sed 's/[a-z_]*=//g')
  echo "weapons ($count): idle $idle kB, weapons page shown $page kB, all ticked $ticked kB;" \
    "ticking adds $(awk -v a="$ticked" -v b="$page" 'BEGIN { printf "%.1f", (a - b) / 1024 }') MB," \
    "page and ticking $(awk -v a="$ticked" -v b="$idle" 'BEGIN { printf "%.1f", (a - b) / 1024 }') MB"
else
  echo "weapons: $build/bench/startup_memory not built (configure with -DVARDEL_BENCH=ON)"
fi
