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
export HOME="$folder/home" XDG_CONFIG_HOME="$folder/home" XDG_DATA_HOME="$folder/home" \
    XDG_CACHE_HOME="$folder/home" TMPDIR="$folder/home"
mkdir -p "$HOME"
cells=300000

/usr/bin/python3 "$here/make_load_book.py" "$folder"
bytes=$(wc -c <"$folder/load.xls")
echo "load.xls: $bytes bytes, $cells cells"

now() { date +%s.%N; }
# Seconds a command takes.
timed() {
    start=$(now)
    "$@" >/dev/null 2>&1
    end=$(now)
    awk "BEGIN { print $end - $start }"
}
# "a b what": both times, their difference and the cells per second.
report() {
    awk -v a="$1" -v b="$2" -v n="$cells" -v what="$3" 'BEGIN {
        d = a - b
        printf "%s %.3f s, one cell %.3f s, difference %.3f s", what, a, b, d
        if (d > 0) printf ", %d cells/s", n / d
        printf "\n" }'
}

echo "== ours (load_bench)"
ASAN_OPTIONS=detect_leaks=0 "$bench" "$folder/load.xls" --benchmark_counters_tabular=true

echo "== Gnumeric"
full=$(timed ssconvert "$folder/load.xls" "$folder/gn_load.csv")
base=$(timed ssconvert "$folder/one.xls" "$folder/gn_one.csv")
report "$full" "$base" "load.xls to CSV"

echo "== LibreOffice"
lo() {
    soffice "-env:UserInstallation=file://$folder/lo-profile" --headless --norestore \
        --convert-to csv --outdir "$folder/lo" "$1"
}
lo "$folder/one.xls" >/dev/null 2>&1  # the first start sets the profile up
full=$(timed lo "$folder/load.xls")
base=$(timed lo "$folder/one.xls")
report "$full" "$base" "load.xls to CSV"
