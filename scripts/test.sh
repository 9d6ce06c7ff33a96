#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, one timed stage after the
# other. The build folder is build/ unless VARDEL_BUILD names another; VARDEL_CMAKE_ARGS adds
# settings to its configuration (.ci/run builds for /usr, so that the package comes from this
# same build).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stage.sh
build=${VARDEL_BUILD:-build}
read -r -a extra <<<"${VARDEL_CMAKE_ARGS:-}"

stage dependencies scripts/install-deps.sh
# Warnings fail the build here (and so in CI); a plain developer build only shows them.
stage configure cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARDEL_WERROR=ON "${extra[@]}"
stage build cmake --build "$build" -j"$(nproc)"
# The WebAssembly build in build-web/: web_driver_test runs its driver against the native one.
stage web-build scripts/web.sh build -DVARDEL_WERROR=ON
stage tests ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
# The page in headless Chromium: the same scripts as the native driver, saving, import and
# export, offline, geometry (Node's test runner; its summary closes the output).
stage web-tests scripts/web.sh test
