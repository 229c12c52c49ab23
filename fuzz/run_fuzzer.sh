#!/usr/bin/env bash
# run_fuzzer.sh FUZZER SEED_MAKER WORKDIR [libFuzzer options...]
# Makes the seeds (SEED_MAKER), then runs FUZZER over a fresh corpus in WORKDIR with the target's
# dictionary. Exits non-zero on any finding (crash, sanitizer report, timeout, out-of-memory); the
# input that caused it is kept in WORKDIR/findings. Prints the executions and the time at the end.
set -euo pipefail
FUZZER=$(realpath "$1")
SEEDS_MAKER=$(realpath "$2")
WORK=$(realpath -m "$3")
shift 3
HERE=$(cd "$(dirname "$0")" && pwd)
NAME=$(basename "$FUZZER")
case "$NAME" in
  fuzz_mission_reader) KIND=mission ;;
  fuzz_settings_files) KIND=settings ;;
  *) echo "run_fuzzer: unknown target $NAME" >&2; exit 2 ;;
esac

rm -rf "$WORK"
mkdir -p "$WORK/seeds" "$WORK/corpus" "$WORK/findings" "$WORK/tmp"
"$SEEDS_MAKER" "$KIND" "$WORK/seeds" >/dev/null

# The targets write each input to a file: in memory where the system offers it.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  QEL_FUZZ_TMP=$(mktemp -d /dev/shm/qel-fuzz.XXXXXX)
  trap 'rm -rf "$QEL_FUZZ_TMP"' EXIT
else
  QEL_FUZZ_TMP="$WORK/tmp"
fi
export QEL_FUZZ_TMP
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# Leaks are not findings here (Qt keeps caches for the process's life); every other report stops.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1:handle_abort=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

cd "$WORK"
start=$(date +%s)
status=0
"$FUZZER" -dict="$HERE/$KIND.dict" -max_len=16384 -timeout=20 -rss_limit_mb=3072 \
  -artifact_prefix="$WORK/findings/" -print_final_stats=1 "$@" corpus seeds >"$WORK/fuzz.log" 2>&1 || status=$?
end=$(date +%s)

# A parallel run (-jobs) writes one fuzz-N.log per job and repeats their endings in fuzz.log.
logs=("$WORK"/fuzz-*.log)
[ -e "${logs[0]}" ] || logs=("$WORK/fuzz.log")
runs=$({ grep -h -o 'stat::number_of_executed_units: *[0-9]*' "${logs[@]}" || true; } |
       awk '{s += $2} END {print s + 0}')
findings=$({ grep -h -E 'ERROR: (AddressSanitizer|libFuzzer)|runtime error:|SUMMARY: ' "${logs[@]}" || true; } |
           wc -l)
echo "$NAME: $runs executions in $((end - start)) s, $findings sanitizer or fuzzer reports, exit status $status"
if [ "$status" -ne 0 ] || [ "$findings" -ne 0 ] || [ -n "$(ls -A "$WORK/findings")" ]; then
  echo "$NAME: finding(s) in $WORK/findings:" >&2
  ls -l "$WORK/findings" >&2
  grep -h -B2 -A30 -E 'ERROR: |runtime error:' "${logs[@]}" | head -n 80 >&2 || true
  exit 1
fi
