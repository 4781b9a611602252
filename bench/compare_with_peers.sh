#!/bin/sh
# Prints the peers' recalculation figures beside ours for the benchmark book
# (50,000 rows, 100,000 formulas). Not a test.
#   Gnumeric:    ssconvert --recalc recalc.xls minus ssconvert recalc.xls
#   LibreOffice: its CSV conversion of recalc.xls minus that of a one-cell
#                book (start-up and loading; LibreOffice recalculates Excel
#                97 files on loading)
# Usage: compare_with_peers.sh RECALC_BENCH FOLDER. RECALC_BENCH is the
# recalc_bench program (a release build gives fair figures). The peers run
# with HOME, XDG_* and TMPDIR in FOLDER and LibreOffice with a private
# profile.
set -eu
bench=$1
folder=$(mkdir -p "$2" && cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/peer_timing.sh"
private_home
formulas=100000

/usr/bin/python3 "$here/make_recalc_book.py" "$folder"

echo "== ours (recalc_bench)"
ASAN_OPTIONS=detect_leaks=0 "$bench" --benchmark_counters_tabular=true

echo "== Gnumeric"
with=$(timed ssconvert --recalc "$folder/recalc.xls" "$folder/gn_recalc.csv")
without=$(timed ssconvert "$folder/recalc.xls" "$folder/gn_plain.csv")
report "$with" "$without" "load and recalculation (baseline: load alone)" "$formulas"

echo "== LibreOffice"
lo "$folder/one.xls" >/dev/null 2>&1  # first start sets the profile up
full=$(timed lo "$folder/recalc.xls")
base=$(timed lo "$folder/one.xls")
report "$full" "$base" "recalc.xls (baseline: a one-cell book)" "$formulas"
