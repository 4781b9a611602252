#!/bin/sh
# Prints the peers' loading figures beside ours for the loading benchmark's
# book (bench/make_load_book.py: 50,000 rows × 6 columns). Not a test.
#   ours:        load_bench (ReadFile, and the record reader from memory)
#   Gnumeric:    ssconvert load.xls load.csv minus the same on one.xls
#   LibreOffice: its CSV conversion of load.xls minus that of one.xls
# Both peers write CSV as well, so their figures are an upper bound of their
# loading alone.
# Usage: compare_load_with_peers.sh LOAD_BENCH FOLDER. LOAD_BENCH is the
# load_bench program (a release build gives fair figures). The peers run
# with HOME, XDG_* and TMPDIR in FOLDER and LibreOffice with a private
# profile.
set -eu
bench=$1
folder=$(mkdir -p "$2" && cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/peer_timing.sh"
private_home
cells=300000

/usr/bin/python3 "$here/make_load_book.py" "$folder"
bytes=$(wc -c <"$folder/load.xls")
echo "load.xls: $bytes bytes, $cells cells"

echo "== ours (load_bench)"
ASAN_OPTIONS=detect_leaks=0 "$bench" "$folder/load.xls" --benchmark_counters_tabular=true

echo "== Gnumeric"
full=$(timed ssconvert "$folder/load.xls" "$folder/gn_load.csv")
base=$(timed ssconvert "$folder/one.xls" "$folder/gn_one.csv")
report "$full" "$base" "load.xls to CSV (baseline: one.xls)" "$cells"

echo "== LibreOffice"
lo "$folder/one.xls" >/dev/null 2>&1  # the first start sets the profile up
full=$(timed lo "$folder/load.xls")
base=$(timed lo "$folder/one.xls")
report "$full" "$base" "load.xls to CSV (baseline: one.xls)" "$cells"
