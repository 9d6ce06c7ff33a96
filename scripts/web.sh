#!/usr/bin/env bash
# The planner built with emscripten into build-web/ (a build folder of its own, next to build/).
#   scripts/web.sh                installs what is missing, builds, serves the page at http://127.0.0.1:8080/
#   scripts/web.sh build [ARG...] only builds; ARGs go to the configure step (cmake -D...)
#   scripts/web.sh test           the page's tests in headless Chromium (after a build of build/ and build-web/)
# What a build leaves, paths scripts rely on:
#   build-web/vardel-script.js    the script driver for Node: node build-web/vardel-script.js [--dir DIR] [SCRIPT]
#   build-web/site/               the page: static files for any web server
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=build-web

usage() {
  sed -n '2,5p' "$0" | sed 's/^# \{0,1\}//' >&2
}

install_missing() {
  scripts/install-deps.sh  # emscripten and Node come with the rest
}

# The Node packages of web/ as the lock file pins them; nothing is fetched when they are there
# already. No package may download a browser: the tests drive Debian's chromium.
node_packages() {
  if ! cmp -s web/package-lock.json web/node_modules/.package-lock.json 2>/dev/null; then
    (cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  fi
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
  exec node web/serve.mjs "$build_dir/site" 8080 127.0.0.1
}

# The page in headless Chromium against the native driver of build/.
browser_tests() {
  node_packages
  (cd web && VARDEL_SITE="$PWD/../$build_dir/site" VARDEL_NATIVE_DRIVER="$PWD/../build/src/script/vardel-script" \
    node --test tests/)
}

case "${1:-}" in
  "")
    install_missing
    node_packages
    build
    serve
    ;;
  build)
    shift
    build "$@"
    ;;
  test)
    browser_tests
    ;;
  *)
    usage
    exit 2
    ;;
esac
