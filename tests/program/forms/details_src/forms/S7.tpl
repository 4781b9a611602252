tpl 1
form S7
include styles
# Lines 19 and 32 go to the worksheet, line 715 to column Y; page 4 maps
# anything, and line 200 always lands in C7 there.

page 1
A1 0
linecolumns Z AA
F19 input @amount-cents line 019
F32 input @amount-cents line 032
F40 input @amount-cents line 715
page 2
linecolumns Z AA
page 3
linecolumns Z AA
page 4
linecolumns Z AA
B12 input @amount-cents line 999
