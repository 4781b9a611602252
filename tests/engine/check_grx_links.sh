#!/bin/sh
# Checks what libGRX.so needs and shows: it links the platform layer and no
# wxWidgets library, its dynamic symbols are only the exported interface, and
# it cannot load a library at run time (CALL and REGISTER.ID load nothing).
set -eu
lib="$1"
needed=$(readelf -d "$lib" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
echo "needed: $needed"
echo "$needed" | grep -qx 'libplatform.so' || { echo "libplatform.so is not needed"; exit 1; }
if echo "$needed" | grep -qi 'wx'; then echo "links a wx library"; exit 1; fi

exported=$(nm -D --defined-only "$lib" | awk '{print $3}')
echo "$exported" | grep -qx 'ReleaseMem' || { echo "ReleaseMem is not exported"; exit 1; }
if echo "$exported" | grep -q 'CWSHeap'; then echo "internal classes are visible"; exit 1; fi
undefined=$(nm -D --undefined-only "$lib" | awk '{print $2}')
# The C library's loader, and the platform layer's LoadLibrary and
# GetProcAddress over it (C++ names).
if echo "$undefined" | grep -Eq '^(dlopen|dlmopen|dlsym|dlvsym)(@|$)|LoadLibrary|GetProcAddress'; then
    echo "loads libraries at run time"; exit 1
fi
echo "ok"
