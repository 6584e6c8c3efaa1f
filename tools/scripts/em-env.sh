#!/bin/sh
# Runs a command in Emscripten's environment: em-env.sh CACHE COMMAND [ARGUMENT...].
# Debian's emscripten ships its system libraries prebuilt in a frozen cache that it only reads.
# Without one, em++ builds them on its first run into CACHE, which needs no root. This is decided
# when the command runs, after the packages are installed: make reads the Makefile before that.
set -eu
cache=$1
shift
if [ ! -f /usr/share/emscripten/cache/sysroot_install.stamp ]; then
    mkdir -p "$cache"
    EM_CACHE=$(cd "$cache" && pwd)
    EM_FROZEN_CACHE=""
    export EM_CACHE EM_FROZEN_CACHE
fi
# The Emscripten tools run on node and want Debian's acorn.
NODE_PATH=/usr/share/nodejs
export NODE_PATH
exec "$@"
