#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Warnings fail the build here (and so in CI); a plain developer build only shows them.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARDEL_WERROR=ON
cmake --build build -j"$(nproc)"
# The WebAssembly build in build-web/: web_driver_test runs its driver against the native one.
scripts/web.sh build -DVARDEL_WERROR=ON
ctest --test-dir build --output-on-failure -j"$(nproc)"
# The page in headless Chromium: the same scripts as the native driver, saving, import and
# export, offline, geometry (Node's test runner; its summary closes the output).
scripts/web.sh test
