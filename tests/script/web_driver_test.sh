#!/usr/bin/env bash
# The WebAssembly build of vardel-script under Node must be the same program as the native
# one: every golden script prints its expected output, a saved file has the same bytes, and
# the command line gives the same output and exit status. It has no network, and says so.
# Exit 77 (skipped) when the WebAssembly build is absent.
#   web_driver_test.sh NATIVE_DRIVER WEB_DRIVER_JS GOLDEN_FOLDER
set -u
native=$1
web=$2
golden=$3
if [ ! -f "$web" ]; then
  echo "no WebAssembly driver at $web (scripts/web.sh build makes it): skipped"
  exit 77
fi
command -v node >/dev/null || { echo "node is missing"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# run NAME PROGRAM ARG...: output, errors and status into $work/NAME.{out,err,status}
run() {
  local name=$1
  shift
  "$@" >"$work/$name.out" 2>"$work/$name.err"
  echo $? >"$work/$name.status"
}
same_as_native() {
  local what=$1
  for part in out err status; do
    cmp -s "$work/native.$part" "$work/web.$part" || fail "$what: $part differs from the native driver's"
  done
}

# Every golden script, from its file and from standard input.
for script in "$golden"/*.txt; do
  name=$(basename "$script" .txt)
  mkdir "$work/$name"
  run "$name" node "$web" --dir "$work/$name" "$script"
  cmp -s "$work/$name.out" "$golden/$name.expected" || fail "$name: output differs from $name.expected"
  [ "$(cat "$work/$name.status")" = 0 ] || fail "$name: exit status $(cat "$work/$name.status")"
  [ -s "$work/$name.err" ] && fail "$name: wrote to standard error: $(head -c 300 "$work/$name.err")"
done
mkdir "$work/stdin"
node "$web" --dir "$work/stdin" <"$golden/startup_dump.txt" >"$work/stdin.out" 2>&1
cmp -s "$work/stdin.out" "$golden/startup_dump.expected" || fail "a script on standard input"

# Two saves into one folder, the second with a name that needs escapes: the files left behind
# must be byte for byte the native driver's.
printf 'type 编辑框2 阿速\ntype 编辑框7 41\nclick 按钮4\n' >"$work/save1.txt"
printf 'type 编辑框2 "乙"\\x80\\x81\ntype 编辑框7 12\nclick 按钮4\nstate\n' >"$work/save2.txt"
for driver in native web; do
  mkdir "$work/$driver-folder"
  program=("$native")
  [ "$driver" = web ] && program=(node "$web")
  for step in save1 save2; do
    "${program[@]}" --dir "$work/$driver-folder" "$work/$step.txt" >>"$work/$driver.out" 2>>"$work/$driver.err"
    echo $? >>"$work/$driver.status"
  done
done
same_as_native "two saves"
diff -r "$work/native-folder" "$work/web-folder" >/dev/null || fail "two saves: the files differ from the native driver's"
[ -s "$work/web-folder/vardel.sch" ] || fail "two saves: no vardel.sch in the folder given with --dir"

# A save reaches the disk before it replaces the file: as many fsync calls as natively (the
# saved file and its folder). Needs strace.
if command -v strace >/dev/null; then
  for driver in native web; do
    rm -rf "$work/sync-folder" && mkdir "$work/sync-folder"
    program=("$native")
    [ "$driver" = web ] && program=(node "$web")
    strace -f -e trace=fsync -o "$work/$driver.trace" "${program[@]}" --dir "$work/sync-folder" "$work/save1.txt" >/dev/null
    grep -c 'fsync(.*= 0' "$work/$driver.trace" >"$work/$driver.syncs" 2>/dev/null
  done
  if [ "$(cat "$work/native.syncs")" = 0 ]; then
    echo "strace cannot trace here: the fsync calls are not checked"
  else
    cmp -s "$work/native.syncs" "$work/web.syncs" ||
      fail "a save: $(cat "$work/web.syncs") fsync calls, natively $(cat "$work/native.syncs")"
  fi
fi

# The command line and the script errors: same output, same status.
printf 'type 编辑框7 41\nclick 没有这个按钮\nshow 编辑框7\n' >"$work/bad-line.txt"
cases=(
  "--bogus"
  "one two"
  "$work/missing.txt"
  "--dir"
  "--dir $work/no/such/folder $golden/growth_example.txt"
  "$work/bad-line.txt"
)
for arguments in "${cases[@]}"; do
  read -r -a words <<<"$arguments"
  run native "$native" "${words[@]}"
  run web node "$web" "${words[@]}"
  same_as_native "vardel-script $arguments"
done

# No network: the options that need one are refused with one line and status 2.
for option in "--online" "--update-server http://127.0.0.1:9" "--smtp 127.0.0.1:25"; do
  read -r -a words <<<"$option"
  run web node "$web" "${words[@]}" "$golden/growth_example.txt"
  [ "$(cat "$work/web.status")" = 2 ] || fail "$option: exit status $(cat "$work/web.status"), not 2"
  [ -s "$work/web.out" ] && fail "$option: the script ran"
  [ "$(wc -l <"$work/web.err")" = 1 ] && grep -q "no network" "$work/web.err" ||
    fail "$option: not one line about the network: $(cat "$work/web.err")"
done

[ "$failures" = 0 ] && echo "the WebAssembly driver is the native one"
[ "$failures" = 0 ]
