#!/bin/sh
# Runs the given input method test in a private X display and D-Bus session with fcitx5 and mozc.
# Exit 77 (skipped) when a tool is missing; mozc refuses to run as root, so root runs it as nobody.
set -eu
test_binary=$(readlink -f "$1")
skip() {
    echo "SKIPPED: $1"
    # ctest hides a skipped test's output; `make test` prints this file at its end.
    [ -z "${SOUKAN_SKIP_NOTE:-}" ] || echo "ui_input_method_session: $1" >>"$SOUKAN_SKIP_NOTE"
    exit 77
}
for tool in Xvfb dbus-run-session dbus-send fcitx5 fcitx5-remote xdotool; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (make test installs it)"
done
ls /usr/lib/*/fcitx5/fcitx5-mozc.so >/dev/null 2>&1 ||
    skip "fcitx5-mozc is not installed (make test installs it)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The user who runs the test must reach the binary, wherever the build lies.
cp "$test_binary" "$work/test"
mkdir -p "$work/home/.config/fcitx5" "$work/runtime"
cat >"$work/home/.config/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=mozc

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=mozc
Layout=

[GroupOrder]
0=Default
PROFILE

cat >"$work/session.sh" <<'SESSION'
#!/bin/sh
set -u
cd "$HOME"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$HOME/display" 2>"$HOME/xvfb.log" &
xvfb=$!
for _ in $(seq 50); do [ -s "$HOME/display" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$HOME/display")"
export DISPLAY
fcitx5 --disable=wayland,waylandim,kimpanel,notificationitem,xim >"$HOME/fcitx5.log" 2>&1 &
fcitx=$!
# Asked before it is up, fcitx5-remote would have D-Bus start a second fcitx5.
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.portal.IBus 2>/dev/null |
        grep -q true && break
    sleep 0.1
done
# Qt reaches fcitx5 through its IBus portal on the session bus.
QT_QPA_PLATFORM=xcb QT_IM_MODULE=ibus IBUS_USE_PORTAL=1 QT_FONT_DPI=96 \
    SOUKAN_INPUT_METHOD_SESSION=1 "$WORK/test"
status=$?
kill "$fcitx" "$xvfb" 2>/dev/null
wait "$fcitx" "$xvfb" 2>/dev/null
# mozc_server leaves its parent and would stay; only the one of this session's home is ended.
for process in /proc/[0-9]*; do
    [ "$(cat "$process/comm" 2>/dev/null)" = mozc_server ] || continue
    tr '\0' '\n' <"$process/environ" 2>/dev/null | grep -qx "HOME=$HOME" &&
        kill "${process#/proc/}" 2>/dev/null
done
[ "$status" -eq 0 ] || cat "$HOME/fcitx5.log" >&2
exit "$status"
SESSION

run=""
if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody "$work"
    run="runuser -u nobody --"
fi
chmod 755 "$work" "$work/test" "$work/session.sh"
chmod 700 "$work/runtime"
$run env -i PATH="$PATH" HOME="$work/home" WORK="$work" XDG_RUNTIME_DIR="$work/runtime" \
    XDG_CONFIG_HOME="$work/home/.config" LC_ALL=C.UTF-8 \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
    dbus-run-session -- sh "$work/session.sh"
