#!/bin/sh
# The virtual display of run.sh admits a client with its cookie and refuses one without it or
# with another cookie; the cookie lives in a folder of the user's only and goes with the display.
set -eu
run_sh=$(cd "$(dirname "$0")/../../tools/scripts" && pwd)/run.sh
for tool in Xvfb xauth x11vnc xdpyinfo; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        reason="$tool is not installed (make deps-headless installs it)"
        echo "SKIPPED: $reason"
        # ctest hides a skipped test's output; `make test` prints this file at its end.
        [ -z "${SOUKAN_SKIP_NOTE:-}" ] || echo "scripts_run_display: $reason" >>"$SOUKAN_SKIP_NOTE"
        exit 77
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
mkdir "$work/home"

# The application run.sh starts: it tries the display it was given as other clients would.
cat >"$work/probe" <<'PROBE'
#!/bin/sh
out="$PROBE_DIR/result"
echo "$DISPLAY $XAUTHORITY" >"$PROBE_DIR/display"
stat -c '%a' "$(dirname "$XAUTHORITY")" >"$PROBE_DIR/folder-mode"
stat -c '%a' "$XAUTHORITY" >"$PROBE_DIR/file-mode"
if xdpyinfo >/dev/null 2>&1; then echo "with-cookie ok" >>"$out"; else echo "with-cookie refused" >>"$out"; fi
# No cookie at all: HOME points to an empty folder, so ~/.Xauthority offers none either.
if env -u XAUTHORITY HOME="$PROBE_DIR/home" xdpyinfo >/dev/null 2>&1; then
    echo "without ok" >>"$out"
else
    echo "without refused" >>"$out"
fi
xauth -q -f "$PROBE_DIR/other" add "$DISPLAY" MIT-MAGIC-COOKIE-1 00112233445566778899aabbccddeeff
if XAUTHORITY="$PROBE_DIR/other" xdpyinfo >/dev/null 2>&1; then
    echo "other ok" >>"$out"
else
    echo "other refused" >>"$out"
fi
PROBE
chmod +x "$work/probe"

env -u DISPLAY -u WAYLAND_DISPLAY -u XAUTHORITY PROBE_DIR="$work" HOME="$work/home" \
    sh "$run_sh" "$work/probe" >"$work/run.log" 2>&1 || { cat "$work/run.log" >&2; echo "FAILED: run.sh" >&2; exit 1; }

status=0
expect() {
    if ! grep -qx "$1" "$work/$2"; then
        echo "FAILED: expected '$1' in $2, found: $(cat "$work/$2" 2>/dev/null)" >&2
        status=1
    fi
}
expect "with-cookie ok" result
expect "without refused" result
expect "other refused" result
expect 700 folder-mode
expect 600 file-mode
read -r display authority <"$work/display"
if [ -e "$authority" ] || [ -e "$(dirname "$authority")" ]; then
    echo "FAILED: the cookie outlived the display: $authority" >&2
    status=1
fi
# Xvfb takes a moment to go once run.sh has ended it.
i=0
while [ -e "/tmp/.X11-unix/X${display#:}" ] && [ "$i" -lt 30 ]; do
    i=$((i + 1))
    sleep 0.1
done
if [ -e "/tmp/.X11-unix/X${display#:}" ]; then
    echo "FAILED: the display $display is still there" >&2
    status=1
fi
[ "$status" -eq 0 ] && echo "run.sh's display $display: the cookie admits, no cookie or another one is refused"
exit "$status"
