#!/bin/sh
# Configures, builds and tests the WebAssembly core: core-wasm.sh BUILD BUILD_TYPE WERROR JOBS.
set -eu
build=$1
type=$2
werror=$3
jobs=$4
# em++ in Emscripten's environment: its own cache in the build folder where the system has none
# prebuilt, so that building it happens while building, where no CTest time-out can cut it short.
em() { sh "$(dirname "$0")/em-env.sh" "$build/em-cache" "$@"; }
start=$(date +%s)
[ -f "$build/CMakeCache.txt" ] ||
    em emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE="$type" -DSOUKAN_WERROR="$werror"
em cmake --build "$build" -j "$jobs"
built=$(date +%s)
cd "$build"
ctest --output-on-failure -j "$jobs"
echo "WebAssembly core: built in $((built - start)) s, tested in $(($(date +%s) - built)) s"
