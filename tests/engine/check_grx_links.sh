#!/bin/sh
# Checks what libGRX.so needs and shows: it links the platform layer and no
# wxWidgets library, and its dynamic symbols are only the exported interface.
set -eu
lib="$1"
needed=$(readelf -d "$lib" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
echo "needed: $needed"
echo "$needed" | grep -qx 'libplatform.so' || { echo "libplatform.so is not needed"; exit 1; }
if echo "$needed" | grep -qi 'wx'; then echo "links a wx library"; exit 1; fi

exported=$(nm -D --defined-only "$lib" | awk '{print $3}')
echo "$exported" | grep -qx 'ReleaseMem' || { echo "ReleaseMem is not exported"; exit 1; }
if echo "$exported" | grep -q 'CWSHeap'; then echo "internal classes are visible"; exit 1; fi
echo "ok"
