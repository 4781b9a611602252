#!/bin/sh
# The program loads every deliverable's shared library, whether or not it
# calls into it yet: each registers what it brings (strings, window
# messages, its trace lines) when it loads.
set -eu
needed=$(readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
for library in libGRX.so libVexaExt.so libSundry.so libplatform_wx.so libplatform.so; do
  echo "$needed" | grep -qxF "$library" || { echo "the program does not load $library"; exit 1; }
done
echo "ok"
