#!/bin/sh
# Checks the split of the utility library: the static Sundry_internal (what
# the headless tests and tools link) needs nothing of wx or X11, and the
# shared Sundry exports CheckUpdates but none of the update check's classes.
set -eu
internal="$1"
shared="$2"
if nm -u -C "$internal" | grep -E 'wx[A-Z]|[^A-Za-z]X(Open|Close|Get|Query|Intern|Free|Fetch)[A-Za-z]*$'; then
  echo "Sundry_internal needs wx or X11"; exit 1
fi
exported=$(nm -D -C --defined-only "$shared")
echo "$exported" | grep -q 'sundry::CheckUpdates(' || { echo "CheckUpdates is not exported"; exit 1; }
if echo "$exported" | grep -E 'CUpdateDlg|WxUpdateWindows|CHttpDownloader|RunUpdateCheck'; then
  echo "internal classes are visible"; exit 1
fi
echo "ok"
