# Shared by the compare_*_with_peers.sh scripts (sourced, not run): a
# private home in $folder, timing a command, LibreOffice's CSV conversion
# with the private profile there, and a line of two times, their
# difference and cells per second.

# HOME, XDG_* and TMPDIR inside $folder.
private_home() {
    export HOME="$folder/home" XDG_CONFIG_HOME="$folder/home" XDG_DATA_HOME="$folder/home" \
        XDG_CACHE_HOME="$folder/home" TMPDIR="$folder/home"
    mkdir -p "$HOME"
}

now() { date +%s.%N; }
# Seconds a command takes.
timed() {
    start=$(now)
    "$@" >/dev/null 2>&1
    end=$(now)
    awk "BEGIN { print $end - $start }"
}
# report A B WHAT CELLS: both times, the difference, CELLS per second of it.
report() {
    awk -v a="$1" -v b="$2" -v what="$3" -v n="$4" 'BEGIN {
        d = a - b
        printf "%s %.3f s, baseline %.3f s, difference %.3f s", what, a, b, d
        if (d > 0) printf ", %d cells/s", n / d
        printf "\n" }'
}
# LibreOffice's CSV conversion of a file into $folder/lo.
lo() {
    soffice "-env:UserInstallation=file://$folder/lo-profile" --headless --norestore \
        --convert-to csv --outdir "$folder/lo" "$1"
}
