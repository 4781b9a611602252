tpl 1
form S8
include styles
# Nine pages. The tab texts' titles are written into row 2 of "R" by the
# tests (the compiler keeps that column for items); page 4 holds a
# directive there.

page 1
linecolumns Z AA
B5 input
page 2
linecolumns Z AA
C7 input @amount-cents
page 3
linecolumns Z AA
page 4
linecolumns Z AA
row 2 r "~B4"
page 5
linecolumns Z AA
page 6
linecolumns Z AA
page 7
linecolumns Z AA
page 8
linecolumns Z AA
page 9
linecolumns Z AA
