#!/bin/sh
# Checks what libGRX.so needs and shows: it links the platform layer and no
# wxWidgets library; its dynamic symbols are exactly the exports of
# grx_exports.tsv, with C linkage; none of those names is also an unmangled
# symbol of the other libraries given; and it cannot load a library at run
# time (CALL and REGISTER.ID load nothing).
#   check_grx_links.sh libGRX.so grx_exports.tsv [other libraries...]
set -eu
lib="$1"
list="$2"
shift 2
needed=$(readelf -d "$lib" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
echo "needed: $needed"
echo "$needed" | grep -qx 'libplatform.so' || { echo "libplatform.so is not needed"; exit 1; }
if echo "$needed" | grep -qi 'wx'; then echo "links a wx library"; exit 1; fi

defined() { nm -D --defined-only --extern-only "$1" | awk 'NF == 3 {print $3}' | sed 's/@.*//' | sort -u; }
expected=$(grep -v '^#' "$list" | awk -F'\t' 'NF {print $1}' | sort -u)
exported=$(defined "$lib")
if [ "$exported" != "$expected" ]; then
    echo "the exports differ from $list:"
    echo "library: $exported"
    echo "list: $expected"
    exit 1
fi
for other in "$@"; do
    shared=$(defined "$other" | grep -v '^_Z' | grep -Fx "$expected" || true)
    if [ -n "$shared" ]; then
        echo "$other also defines: $shared"; exit 1
    fi
done

undefined=$(nm -D --undefined-only "$lib" | awk '{print $2}')
# The C library's loader, and the platform layer's LoadLibrary and
# GetProcAddress over it (C++ names).
if echo "$undefined" | grep -Eq '^(dlopen|dlmopen|dlsym|dlvsym)(@|$)|LoadLibrary|GetProcAddress'; then
    echo "loads libraries at run time"; exit 1
fi
echo "ok"
