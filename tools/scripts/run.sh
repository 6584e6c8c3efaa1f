#!/bin/sh
# Starts the application on the desktop; with no display, inside Xvfb shared over VNC on
# 127.0.0.1 only, behind a one-time password.
set -eu
app="$1"
shift
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR="${TMPDIR:-/tmp}/runtime-$(id -u)"
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$app"
fi

sh "$(dirname "$0")/ensure-packages.sh" "$@"
work=$(mktemp -d)
cleanup() {
    [ -n "${vnc_pid:-}" ] && kill "$vnc_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# A free display number.
number=99
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
    number=$((number + 1))
done
Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp -dpi 96 >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
i=0
while [ ! -e "/tmp/.X11-unix/X$number" ]; do
    i=$((i + 1))
    if [ "$i" -gt 100 ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "Xvfb did not start:" >&2
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    sleep 0.1
done
export DISPLAY=":$number"

# VNC passwords hold at most 8 characters.
password=$(LC_ALL=C tr -dc 'A-Za-z0-9' </dev/urandom | head -c 8)
x11vnc -storepasswd "$password" "$work/passwd" >/dev/null 2>&1
# x11vnc picks the first free port from 5900 on and says which.
port=$(x11vnc -display "$DISPLAY" -rfbauth "$work/passwd" -localhost -forever -shared \
    -quiet -bg -o "$work/x11vnc.log" 2>/dev/null | sed -n 's/^PORT=//p' | head -n 1)
if [ -z "$port" ]; then
    echo "x11vnc did not start:" >&2
    cat "$work/x11vnc.log" >&2
    exit 1
fi
vnc_pid=$(pgrep -f "x11vnc -display $DISPLAY " | head -n 1 || true)

echo "No display: soukan runs on a virtual screen; connect a VNC viewer to 127.0.0.1:$port with the one-time password $password"
"$app"
