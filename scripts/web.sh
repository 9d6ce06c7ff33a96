#!/usr/bin/env bash
# The planner built with emscripten into build-web/ (a build folder of its own, next to build/).
#   scripts/web.sh                installs what is missing, builds, serves
#   scripts/web.sh build [ARG...] only builds; ARGs go to the configure step (cmake -D...)
# What a build leaves, paths scripts rely on:
#   build-web/vardel-script.js    the script driver for Node: node build-web/vardel-script.js [--dir DIR] [SCRIPT]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=build-web

usage() {
  sed -n '2,4p' "$0" | sed 's/^# \{0,1\}//' >&2
}

install_missing() {
  scripts/install-deps.sh  # emscripten and Node come with the rest
}

# The core libraries and the Node driver.
build_core() {
  # emcc's JavaScript optimiser looks for Debian's acorn in Node's module path.
  export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
  local launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  emcmake cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" "$@" >/dev/null
  cmake --build "$build_dir" -j"$(nproc)"
}

build() {
  build_core "$@"
}

serve() {
  echo "web.sh: nothing to serve yet; the driver is at $build_dir/vardel-script.js" >&2
  exit 1
}

case "${1:-}" in
  "")
    install_missing
    build
    serve
    ;;
  build)
    shift
    build "$@"
    ;;
  *)
    usage
    exit 2
    ;;
esac
