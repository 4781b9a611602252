#!/bin/sh
# Checks the split of the controls library: the static VexaExt_internal (the
# edits' rules and the frame, what the headless tests link) needs nothing of
# wx, and the shared VexaExt exports its controls but none of its internals.
set -eu
internal="$1"
shared="$2"
if nm -u -C "$internal" | grep -E 'wx[A-Z]'; then
  echo "VexaExt_internal needs wx"; exit 1
fi
exported=$(nm -D -C --defined-only "$shared")
for name in 'CACEditCtrl::AddACEntry(' 'CMaskEdit::SetMask(' 'CDateEdit::SetDate(' \
            'VDateTimeEdit::GetDateTime(' 'VXEVT_DATETIME_EDIT'; do
  echo "$exported" | grep -qF "$name" || { echo "$name is not exported"; exit 1; }
done
for name in 'CFlatSplitterWnd::SetLayOut(' 'CExtSplitter::HideColumn(' \
            'CBaseSplitterWnd::CreateView(' 'CPaneGrid::SetSize('; do
  echo "$exported" | grep -qF "$name" || { echo "$name is not exported"; exit 1; }
done
if echo "$exported" | grep -E 'vexaext::'; then
  echo "internal names are visible"; exit 1
fi
echo "ok"
