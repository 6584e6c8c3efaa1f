#!/bin/sh
# Runs the GUI monkey on a private Xvfb (its own display number and authority cookie, never the
# caller's display) against an application build; keeps the run folder with its event log when
# the run fails. MONKEY_KEEP_GOING=1 goes on after a finding, keeping a short replay of each.
#   run-monkey.sh APP DRIVER SECONDS SEED [REPLAY_LOG]
set -u
app=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
driver=$2
seconds=$3
seed=$4
replay=${5:-}

# Only this run's clients may connect: a wildcard MIT-MAGIC-COOKIE-1 entry in a 0700 folder.
secret=$(mktemp -d "${TMPDIR:-/tmp}/soukan-monkey-x.XXXXXX")
chmod 700 "$secret"
auth="$secret/xauthority"
{
    printf '\377\377\000\000\000\000\000\022MIT-MAGIC-COOKIE-1\000\020'
    head -c 16 /dev/urandom
} >"$auth"
chmod 600 "$auth"

run=$(mktemp -d "${TMPDIR:-/tmp}/soukan-monkey-run.XXXXXX")
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$secret"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP PIPE

# A free display number far from the usual ones; another Xvfb may take it first, then the next.
number=$((300 + $$ % 500))
tries=0
while :; do
    while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
        number=$((number + 1))
    done
    Xvfb ":$number" -auth "$auth" -nolisten tcp -screen 0 1280x1024x24 -dpi 96 \
        >"$run/xvfb.log" 2>&1 &
    xvfb_pid=$!
    i=0
    while [ ! -e "/tmp/.X11-unix/X$number" ] && kill -0 "$xvfb_pid" 2>/dev/null && [ "$i" -lt 200 ]; do
        i=$((i + 1))
        sleep 0.05
    done
    kill -0 "$xvfb_pid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$number" ] && break
    kill "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
    tries=$((tries + 1))
    if [ "$tries" -ge 5 ]; then
        echo "monkey: Xvfb did not start:" >&2
        cat "$run/xvfb.log" >&2
        exit 1
    fi
    number=$((number + 1))
done
DISPLAY=":$number"
XAUTHORITY="$auth"
export DISPLAY XAUTHORITY

if [ -n "$replay" ]; then
    echo "monkey: replaying $replay on $DISPLAY, run folder $run"
    "$driver" --app "$app" --run "$run" --replay "$replay"
else
    echo "monkey: seed $seed, $seconds s on $DISPLAY, run folder $run"
    "$driver" --app "$app" --run "$run" --seed "$seed" --seconds "$seconds" \
        --keep-going "${MONKEY_KEEP_GOING:-0}"
fi
status=$?
if [ "$status" -eq 0 ] && [ -z "${MONKEY_KEEP:-}" ]; then
    rm -rf "$run"
else
    echo "monkey: the run folder $run keeps the application's files and logs; replay with" >&2
    echo "  make monkey REPLAY=$run/events.log" >&2
fi
exit "$status"
