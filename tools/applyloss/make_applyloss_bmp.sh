#!/bin/sh
# Draws T2Data/applylosssample.bmp, the picture of the apply-loss notice:
# three tax years side by side, the loss applied in the year that
# generated it, not in the current year, and carried forward to the next.
# The words are the notice's own; no line number or amount is shown.
# Run by hand with ImageMagick when the picture is to change; the picture
# is committed beside this script.
# usage: make_applyloss_bmp.sh OUTPUT.bmp
set -eu
out=${1:?usage: make_applyloss_bmp.sh OUTPUT.bmp}
font=$(fc-match -f '%{file}' 'Liberation Sans')
convert -size 440x180 xc:white -font "$font" -pointsize 13 -fill none -strokewidth 2 \
  -stroke '#1f6f1f' -draw 'rectangle 10,40 140,120' \
  -stroke '#a01010' -draw 'rectangle 155,40 285,120' \
  -stroke '#1f3f8f' -draw 'rectangle 300,40 430,120' \
  -stroke '#a01010' -draw 'line 165,50 275,110' -draw 'line 275,50 165,110' \
  -stroke black -strokewidth 1 -draw 'line 285,80 300,80' -draw 'line 292,75 300,80' \
  -draw 'line 292,85 300,80' \
  -stroke none -fill black \
  -draw "text 20,30 'Year that generated loss'" \
  -draw "text 185,30 'Current year'" \
  -draw "text 335,30 'Next year'" \
  -fill '#1f6f1f' -draw "text 22,75 'Apply your loss'" -draw "text 22,92 'in this year'" \
  -fill '#a01010' -draw "text 172,140 'The loss cannot be'" -draw "text 172,156 'applied here'" \
  -fill '#1f3f8f' -draw "text 312,75 'Carried forward'" -draw "text 312,92 'to next year only'" \
  -type TrueColor BMP3:"$out"
