#!/bin/sh
# Instruction counts of the engine's phases under callgrind: repeatable
# where wall times on a busy machine are not, so before-and-after figures
# of a change are compared with these. Each figure runs engine_driver once
# and collects only inside one of its phase functions (loading, the full
# recalculation with its chain build, a typed edit with its recalculation,
# saving, the engine's start and end, cells made in place); the top
# functions are by their own (exclusive) instructions.
#   usage: callgrind_counts.sh ENGINE_DRIVER FOLDER [FIGURE ...] [--top N]
# ENGINE_DRIVER is bench/engine_driver from a release build (RelWithDebInfo
# keeps the function names), with engine_cells_driver beside it; FOLDER
# holds make_books.py's books (made when missing). Figures: load,
# recalc-load, recalc-heavy, recalc-unsorted, edit-25000, edit-leaf, save,
# start, cells (all by default). The heavy recalculations take a few
# minutes under callgrind.
set -eu
driver=$1
folder=$(mkdir -p "$2" && cd "$2" && pwd)
shift 2
here=$(cd "$(dirname "$0")" && pwd)
top=12
figures=""
while [ $# -gt 0 ]; do
    case $1 in
    --top) top=$2; shift 2 ;;
    *) figures="$figures $1"; shift ;;
    esac
done
[ -n "$figures" ] || figures="load recalc-load recalc-heavy recalc-unsorted edit-25000 edit-leaf save start cells"
cells_driver=$(dirname "$driver")/engine_cells_driver

book() {
    [ -f "$folder/$1.xls" ] || /usr/bin/python3 "$here/make_books.py" "$folder" "$1"
    echo "$folder/$1.xls"
}

# count NAME FUNCTIONS PROGRAM ARGUMENTS...: the instructions inside the
# functions (names separated by spaces, callgrind's toggle patterns).
count() {
    name=$1
    toggles=""
    for function in $2; do
        toggles="$toggles --toggle-collect=$function"
    done
    shift 2
    out="$folder/callgrind.$name"
    # shellcheck disable=SC2086 # one option a function
    valgrind --tool=callgrind --callgrind-out-file="$out" $toggles "$@" >/dev/null 2>&1
    callgrind_annotate --threshold=100 "$out" >"$out.txt" 2>/dev/null
    total=$(awk '/PROGRAM TOTALS/ { print $1; exit }' "$out.txt")
    echo "== $name ($*): $total instructions"
    # The function lines summed by function (callgrind splits a function by
    # the files its inlined code comes from), the largest first.
    awk '/file:function/ { on = 1; getline; next } on && /^$/ { exit } on' "$out.txt" |
        sed -e 's# \[[^]]*\]$##' -e 's#^ *\([0-9,]*\) ([^)]*)  [^:]*:#\1 #' |
        awk -v total="$total" '$1 != "" {
            n = $1; gsub(",", "", n); $1 = ""; sum[substr($0, 2)] += n }
            END { t = total; gsub(",", "", t)
                  for (f in sum) printf "%14.0f %5.1f%%  %s\n", sum[f], 100 * sum[f] / t, substr(f, 1, 100) }' |
        sort -rn | head -n "$top"
}

for figure in $figures; do
    case $figure in
    load) count load "phase::Load*" "$driver" --no-recalc "$(book load50k)" ;;
    recalc-load) count recalc-load "phase::RecalcAll*" "$driver" "$(book load50k)" ;;
    recalc-heavy) count recalc-heavy "phase::RecalcAll*" "$driver" "$(book heavy)" ;;
    recalc-unsorted) count recalc-unsorted "phase::RecalcAll*" "$driver" "$(book unsorted)" ;;
    # A25001 feeds 25,000 running totals; A50000 one total and ten sums.
    edit-25000) count edit-25000 "phase::EnterAndRecalc*" "$driver" --enter A25001=100 "$(book chain)" ;;
    edit-leaf) count edit-leaf "phase::EnterAndRecalc*" "$driver" --enter A50000=100 "$(book chain)" ;;
    save) count save "phase::Save*" "$driver" --save "$folder/saved.xls" "$(book load50k)" ;;
    # The engine's start and end around the one-cell book.
    start) count start "GRXLibraryAttach GRXLibraryDetach" "$driver" "$(book one)" ;;
    # 300,000 numbers made row by row from the top.
    cells) count cells "phase::MakeCells*" "$cells_driver" 50000 6 ;;
    *) echo "unknown figure $figure" >&2; exit 2 ;;
    esac
done
