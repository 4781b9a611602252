#!/usr/bin/env bash
# Builds the fuzz configuration and runs every libFuzzer target (or the
# ones named) for a given time each, each from a copy of its corpus in
# tests/fuzz/<name>/, a few at a time, each pinned to a core of its own.
# Not part of CI. Reports, per target, the executions and whatever it
# found (crash, leak, time-out: the inputs are left in the output folder;
# minimise one with `<target> -minimize_crash=1 -runs=10000 INPUT` and add
# it to tests/fuzz/<name>/ so every test run replays it). Targets fuzz
# without libFuzzer's leak hunt; every input of the grown corpus is then
# run once with it.
#
# usage: tests/fuzz/run_fuzzers.sh [-s SECONDS] [-j PARALLEL] [-c CORES]
#                                  [-b BUILD_DIR] [-o OUT_DIR] [TARGET ...]
#   -s  seconds per target (default 300)
#   -j  targets running at once (default 2)
#   -c  cores to pin them to, a taskset list (default 2-7); each running
#       target gets one core of the list, the build uses the whole list
#   -b  the fuzz build folder (default build/fuzz)
#   -o  where runs keep their corpus copies, logs and findings
#       (default BUILD_DIR/fuzz-runs)
# The build runs with at most PARALLEL + 1 jobs.
set -euo pipefail

seconds=300
parallel=2
cores=2-7
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build/fuzz
out=
while getopts "s:j:c:b:o:" opt; do
  case $opt in
    s) seconds=$OPTARG ;;
    j) parallel=$OPTARG ;;
    c) cores=$OPTARG ;;
    b) build=$OPTARG ;;
    o) out=$OPTARG ;;
    *) sed -n '2,20p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
out=${out:-$build/fuzz-runs}
mkdir -p "$build" "$out"
build=$(cd "$build" && pwd)
out=$(cd "$out" && pwd)

# The cores of a taskset list ("2-7,9") one by one.
core_list=()
IFS=, read -ra parts <<<"$cores"
for part in "${parts[@]}"; do
  if [[ $part == *-* ]]; then
    for ((c = ${part%-*}; c <= ${part#*-}; c++)); do core_list+=("$c"); done
  else
    core_list+=("$part")
  fi
done
((parallel <= ${#core_list[@]})) || { echo "more targets at once than cores in $cores" >&2; exit 2; }

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DHARBINLOW_FUZZ=ON >/dev/null
# The fuzz programs: the executables whose name ends in _fuzz.
all=$(ninja -C "$build" -t targets all | sed -nE 's/^([a-z0-9_]+_fuzz): CXX_EXECUTABLE_LINKER.*/\1/p' | sort -u)
if (($# > 0)); then
  targets=()
  for name in "$@"; do targets+=("${name%_fuzz}_fuzz"); done
else
  read -ra targets <<<"$(echo $all)"
fi
taskset -c "$cores" cmake --build "$build" --parallel $((parallel + 1)) --target "${targets[@]}"

# Leaks inside libgsf on damaged compound files are its own (the targets
# that open them link a suppression); those of the other libraries we call
# are named in the suppressions every test run passes (fontconfig's, met by
# every target that draws text, an empty input too); the rest are ours.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0}

run_one() {  # target core
  local target=$1 core=$2 name=${1%_fuzz}
  local dir=$out/$name
  rm -rf "$dir"
  mkdir -p "$dir/corpus" "$dir/findings"
  if [[ -d $root/tests/fuzz/$name ]]; then cp -r "$root/tests/fuzz/$name/." "$dir/corpus/"; fi
  # Plain runs: libFuzzer's hunt for a leak after every input that kept
  # memory halves what a slow target (exports, rendering, dispatch) gets
  # through. Leaks are looked for once afterwards, in every input of the
  # corpus the run grew.
  (cd "$dir" && taskset -c "$core" "$build/$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 \
    -detect_leaks=0 -print_final_stats=1 -artifact_prefix="$dir/findings/" corpus >"$dir/log.txt" 2>&1) || true
  (cd "$dir" && taskset -c "$core" "$build/$target" -runs=0 -timeout=30 -rss_limit_mb=2560 \
    -artifact_prefix="$dir/findings/" corpus >"$dir/leaks.txt" 2>&1) || true
}

# Each running target holds one core; a finished one hands it on.
declare -A busy=()
pending=("${targets[@]}")
while ((${#pending[@]} > 0)) || ((${#busy[@]} > 0)); do
  for core in "${core_list[@]:0:$parallel}"; do
    if [[ -n ${busy[$core]:-} ]] && ! kill -0 "${busy[$core]}" 2>/dev/null; then
      wait "${busy[$core]}" || true
      unset "busy[$core]"
    fi
    if [[ -z ${busy[$core]:-} ]] && ((${#pending[@]} > 0)); then
      run_one "${pending[0]}" "$core" &
      busy[$core]=$!
      echo "started ${pending[0]} on core $core"
      pending=("${pending[@]:1}")
    fi
  done
  sleep 2
done

# An input slower than libFuzzer's report limit (10 s) is kept as
# slow-unit-* for a person to look at; it is no finding.
status=0
printf '%-28s %12s  %s\n' target executions findings
for target in "${targets[@]}"; do
  name=${target%_fuzz}
  dir=$out/$name
  runs=$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+).*/\1/p' "$dir/log.txt" 2>/dev/null | tail -1)
  found=$(find "$dir/findings" -type f ! -name 'slow-unit-*' | wc -l)
  slow=$(find "$dir/findings" -type f -name 'slow-unit-*' | wc -l)
  summary=$(cat "$dir/log.txt" "$dir/leaks.txt" 2>/dev/null | grep -m1 -E '^SUMMARY: |ERROR: libFuzzer|==ERROR' || true)
  if ((found > 0)) || [[ -n $summary ]]; then status=1; fi
  printf '%-28s %12s  %s %s%s\n' "$name" "${runs:-?}" "$found" "${summary:-}" \
    "$( ((slow > 0)) && echo " ($slow slow inputs kept)")"
done
exit $status
