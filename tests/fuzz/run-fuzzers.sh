#!/bin/sh
# Runs every fuzz target of a build for a time on its seeds and prints one summary line per
# target: executions, coverage and findings. Fails when any target found a fault.
#   run-fuzzers.sh BUILD SECONDS [WORKERS [TARGET…]]   (all targets when none is named)
set -u
build=$(cd "$1" && pwd)
seconds=$2
workers=${3:-1}
shift $(($# < 3 ? $# : 3))
only=" $* "
here=$(cd "$(dirname "$0")" && pwd)

status=0
report="$build/fuzz-summary.txt"
printf '%-24s %8s %12s %10s %6s %7s %7s %9s\n' target seconds executions exec/s cov features corpus findings >"$report"
for binary in "$build"/fuzz_*; do
    [ -f "$binary" ] && [ -x "$binary" ] || continue
    name=$(basename "$binary")
    [ "$only" = "  " ] || case "$only" in *" $name "*) ;; *) continue ;; esac
    corpus="$build/corpus/$name"   # what this machine found; the committed seeds stay as they are
    findings="$build/findings/$name"
    logs="$build/logs/$name"
    mkdir -p "$corpus" "$findings" "$logs"
    rm -f "$logs"/*.log
    before=$(find "$findings" -type f | wc -l)
    set -- -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="$findings/"
    [ -f "$here/$name.dict" ] && set -- "$@" -dict="$here/$name.dict"
    [ "$workers" -gt 1 ] && set -- "$@" -jobs="$workers" -workers="$workers"
    start=$(date +%s)
    (cd "$logs" && "$binary" "$@" "$corpus" "$here/corpus/$name" >"$logs/main.log" 2>&1)
    rc=$?
    elapsed=$(($(date +%s) - start))
    # One process writes main.log; -jobs writes fuzz-<job>.log per worker.
    executions=$(cat "$logs"/*.log | sed -n 's/^stat::number_of_executed_units: *//p' |
        awk '{ s += $1 } END { print s + 0 }')
    cov=$(cat "$logs"/*.log | sed -n 's/.* cov: \([0-9]*\) ft: \([0-9]*\).*/\1 \2/p' |
        awk '$1 > c { c = $1 } $2 > f { f = $2 } END { print c + 0, f + 0 }')
    after=$(find "$findings" -type f | wc -l)
    found=$((after - before))
    if [ "$found" -eq 0 ] && [ "$rc" -ne 0 ]; then
        found="rc=$rc"
    fi
    [ "$found" = 0 ] || status=1
    if [ "$workers" -gt 1 ]; then
        # Workers keep many inputs that add the same coverage; keep one set without repeats.
        rm -rf "$corpus.merged" && mkdir -p "$corpus.merged"
        if "$binary" -merge=1 -max_len=4096 "$corpus.merged" "$corpus" >"$logs/merge.out" 2>&1; then
            rm -rf "$corpus" && mv "$corpus.merged" "$corpus"
        fi
    fi
    units=$(find "$corpus" -type f | wc -l)
    rate=$((executions / (elapsed > 0 ? elapsed : 1)))
    set -- $cov
    printf '%-24s %8s %12s %10s %6s %7s %7s %9s\n' "$name" "$elapsed" "$executions" "$rate" \
        "$1" "$2" "$units" "$found" >>"$report"
done
cat "$report"
if [ "$status" -ne 0 ]; then
    echo "Faults were found: inputs in $build/findings/, logs in $build/logs/." >&2
fi
exit "$status"
