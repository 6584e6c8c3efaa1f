#!/bin/sh
# Starts the application on the desktop; with no display, inside Xvfb shared over VNC on
# 127.0.0.1 only, behind a one-time password, the display itself behind a fresh cookie.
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
chmod 700 "$work"
cleanup() {
    [ -n "${vnc_pid:-}" ] && kill "$vnc_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# Without -auth any local account could read the screen and type into it.
XAUTHORITY="$work/Xauthority"
export XAUTHORITY
cookie=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')

# A free display number. Another server may take the same one between the test and the start
# (two runs at once): then the next number is tried.
number=99
tries=0
while :; do
    while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
        number=$((number + 1))
    done
    rm -f "$XAUTHORITY"
    (umask 077 && : >"$XAUTHORITY" &&
        xauth -q -f "$XAUTHORITY" add ":$number" MIT-MAGIC-COOKIE-1 "$cookie")
    Xvfb ":$number" -auth "$XAUTHORITY" -screen 0 1280x1024x24 -nolisten tcp -dpi 96 \
        >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    # Ours once its lock names it and its socket is there.
    i=0
    while kill -0 "$xvfb_pid" 2>/dev/null && [ "$i" -le 100 ]; do
        if [ -e "/tmp/.X11-unix/X$number" ] &&
            [ "$(tr -d ' ' <"/tmp/.X$number-lock" 2>/dev/null)" = "$xvfb_pid" ]; then
            break 2
        fi
        i=$((i + 1))
        sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null || true
    tries=$((tries + 1))
    if [ "$tries" -ge 10 ] || [ "$i" -gt 100 ]; then
        echo "Xvfb did not start:" >&2
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    number=$((number + 1))
done
export DISPLAY=":$number"

# VNC passwords hold at most 8 characters.
password=$(LC_ALL=C tr -dc 'A-Za-z0-9' </dev/urandom | head -c 8)
x11vnc -storepasswd "$password" "$work/passwd" >/dev/null 2>&1
# x11vnc picks the first free port from 5900 on and says which.
port=$(x11vnc -display "$DISPLAY" -auth "$XAUTHORITY" -rfbauth "$work/passwd" -localhost \
    -forever -shared -quiet -bg -o "$work/x11vnc.log" 2>/dev/null | sed -n 's/^PORT=//p' | head -n 1)
if [ -z "$port" ]; then
    echo "x11vnc did not start:" >&2
    cat "$work/x11vnc.log" >&2
    exit 1
fi
vnc_pid=$(pgrep -f "x11vnc -display $DISPLAY " | head -n 1 || true)

echo "No display: soukan runs on a virtual screen; connect a VNC viewer to 127.0.0.1:$port with the one-time password $password"
"$app"
