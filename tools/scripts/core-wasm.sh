#!/bin/sh
# Configures, builds and tests the WebAssembly core: core-wasm.sh BUILD BUILD_TYPE WERROR JOBS.
set -eu
build=$1
type=$2
werror=$3
jobs=$4
# Debian's emscripten ships its system libraries prebuilt in a frozen cache that it only reads.
# Without one, em++ builds them on its first run into a cache of the build folder, which needs
# no root; that happens while building, so no CTest time-out can cut it short.
if [ ! -f /usr/share/emscripten/cache/sysroot_install.stamp ]; then
    mkdir -p "$build/em-cache"
    EM_CACHE=$(cd "$build/em-cache" && pwd)
    EM_FROZEN_CACHE=""
    export EM_CACHE EM_FROZEN_CACHE
fi
start=$(date +%s)
[ -f "$build/CMakeCache.txt" ] ||
    emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE="$type" -DSOUKAN_WERROR="$werror"
cmake --build "$build" -j "$jobs"
built=$(date +%s)
cd "$build"
ctest --output-on-failure -j "$jobs"
echo "WebAssembly core: built in $((built - start)) s, tested in $(($(date +%s) - built)) s"
