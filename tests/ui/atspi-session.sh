#!/bin/sh
# Runs the AT-SPI check in a private D-Bus session with its own accessibility bus and X display.
# Exit 77 (skipped) when a tool is missing.
set -eu
windows=$(readlink -f "$1")
check=$(readlink -f "$2")
skip() {
    echo "SKIPPED: $1"
    [ -z "${SOUKAN_SKIP_NOTE:-}" ] || echo "ui_atspi_session: $1" >>"$SOUKAN_SKIP_NOTE"
    exit 77
}
for tool in Xvfb dbus-run-session; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (make test installs it)"
done
[ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi2-core is not installed (make test installs it)"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null ||
    skip "python3-pyatspi is not installed (make test installs it)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
cp "$windows" "$work/atspi_windows"
cat >"$work/session.sh" <<'SESSION'
#!/bin/sh
set -u
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$WORK/display" 2>"$WORK/xvfb.log" &
xvfb=$!
for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$WORK/display")"
export DISPLAY
# The accessibility bus is started by this session's bus on demand, with the environment the
# session began with: an empty DISPLAY there (a shell with DISPLAY= set) left it without one.
dbus-update-activation-environment DISPLAY
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 QT_FONT_DPI=96 \
    timeout 90 /usr/bin/python3 "$CHECK" "$WORK/atspi_windows"
status=$?
kill "$xvfb" 2>/dev/null
exit $status
SESSION
WORK="$work" CHECK="$check" XDG_RUNTIME_DIR="$work/runtime" HOME="$work" \
    dbus-run-session -- sh "$work/session.sh"
