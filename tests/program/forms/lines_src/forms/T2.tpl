tpl 1
form T2
source "T2 (test): lines on several pages"
include styles
style code-text format "@"
# Lines mapped on pages 1, 2, 3 and 9: plain line numbers, a line read from
# a cell of its row, a line mapped twice, lines with an occurrence (the
# column filter), the e-file's marks, a formula line, and a line on the
# last mapped row of the last page.

page 1
linecolumns Z AA
Y39 input @amount-cents line 300
Y41 input @amount-cents line 310
# Line 100 is read from R40; its value is D40.
R40 "100"
D40 input @amount-cents map "D,R"
# A plain number whose value cell is on the row below its item.
A44 "see row 45" map "B45,150"
B45 input @amount-cents
# A line part that reads 0 maps nothing.
C46 input map "C,000"

page 2
linecolumns Z AA
B10 input @amount-cents line 400
C10 input @amount-cents line 400
D12 input @amount-cents line 410 occurrence A12
E12 input @amount-cents line 410 occurrence B12
F14 input line 420 zero text decimals 2
G16 input @amount-cents

page 3
linecolumns Z AA
B4 input @amount-cents
B5 =B4*2 @calc @amount-cents line 500
C6 input @amount-cents
C7 input @percent
C8 input @date
C9 input
C10 input @code-text

page 4
linecolumns Z AA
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
O70 input @code-text
B259 input @amount-cents line 999
