tpl 1
form S23
include styles
# Line 350 repeats on three rows: column A holds the occurrence (1 to 3),
# column B the line number the item reads.

page 1
linecolumns Z AA
repeat r=10..12 {
B{r} "350"
C{r} input @amount-cents map "C,B{r}+A"
}
A10 1
A11 2
A12 3
