#!/bin/sh
# Draws T2Data/Arrow.bmp, the picture of the popup that points at the cell
# of a verification finding: a red arrow pointing right, on white. The
# popup stretches it to its own size (about 50 x 20 pixels, a cell's
# height), so the shape is kept simple and fills the picture.
# Run by hand with ImageMagick when the picture is to change; the picture
# is committed beside this script.
# usage: make_arrow_bmp.sh OUTPUT.bmp
set -eu
out=${1:?usage: make_arrow_bmp.sh OUTPUT.bmp}
convert -size 66x24 xc:white -fill '#d01010' -stroke '#800000' -strokewidth 1 \
  -draw 'polygon 2,8 42,8 42,2 63,12 42,22 42,16 2,16' \
  -type TrueColor BMP3:"$out"
