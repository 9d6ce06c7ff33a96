#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer (gcc) in a build
# folder of its own, then runs every test and every golden script through the driver. The
# first finding ends that test with an error, leaks included.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=build-sanitized
# Line tables (-g1) are all a finding's stack trace needs; full debug information made every
# object about 2.5 times larger and the compile 10 % slower, and the links slower still.
flags="-O1 -g1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build "$build" -j"$(nproc)"

export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" -E '^window_first_test$'
# Run alone and without the leak check: with the other tests running beside it, the leak
# checker's own tracer has crashed (signal 11) at the end of this test's process, after every
# test in it had passed. Address and undefined-behaviour checks stay on for it.
ASAN_OPTIONS="${ASAN_OPTIONS/detect_leaks=1/detect_leaks=0}" \
  ctest --test-dir "$build" --output-on-failure -R '^window_first_test$'

# The golden scripts once more, through the driver program itself.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
for script in tests/scripts/*.txt; do
  name=$(basename "$script" .txt)
  mkdir "$scratch/$name"
  if ! "$build/src/script/vardel-script" --dir "$scratch/$name" "$script" >"$scratch/$name.out" ||
     ! cmp -s "$scratch/$name.out" "tests/scripts/$name.expected"; then
    echo "golden script $name: output differs or the driver failed" >&2
    failed=1
  fi
done
exit $failed
