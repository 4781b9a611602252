#!/bin/sh
# Draws T2Data/gifisample.bmp, the sample file of the Import CSV/GFI File
# dialog: a two-column sheet (code, amount) with its row numbers, the title
# in row 1 and three data rows from row 2, so that the dialog's note
# "<- Row 1: Title" and "<- Row 2: Data start" beside it points at them.
# Run by hand with ImageMagick when the picture is to change; the picture
# is committed beside this script.
# usage: make_gifisample_bmp.sh OUTPUT.bmp
set -eu
out=${1:?usage: make_gifisample_bmp.sh OUTPUT.bmp}
font=$(fc-match -f '%{file}' 'Liberation Sans')
bold=$(fc-match -f '%{file}' 'Liberation Sans:bold')
# 4 rows of 26 pixels; a 24-pixel column of row numbers, then code and amount.
convert -size 240x105 xc:white -font "$font" -pointsize 13 \
  -fill '#e4e4e4' -stroke none -draw 'rectangle 0,0 24,104' \
  -fill none -stroke '#a0a0a0' -strokewidth 1 \
  -draw 'line 0,26 239,26' -draw 'line 0,52 239,52' -draw 'line 0,78 239,78' \
  -draw 'line 0,104 239,104' -draw 'line 24,0 24,104' -draw 'line 104,0 104,104' \
  -draw 'line 239,0 239,104' -draw 'line 0,0 239,0' -draw 'line 0,0 0,104' \
  -stroke none -fill '#404040' \
  -draw "text 8,18 '1'" -draw "text 8,44 '2'" -draw "text 8,70 '3'" -draw "text 8,96 '4'" \
  -fill black -font "$bold" -draw "text 32,18 'Code'" -draw "text 112,18 'Amount'" \
  -font "$font" \
  -draw "text 32,44 '1001'" -draw "text 112,44 '12,500'" \
  -draw "text 32,70 '1060'" -draw "text 112,70 '3,200'" \
  -draw "text 32,96 '2620'" -draw "text 112,96 '-4,100'" \
  -type TrueColor BMP3:"$out"
