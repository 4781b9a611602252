tpl 1
form S8
include styles
# The short-year flag, two class rows, and a row whose IF( the form skips.
page 1
B5 input
page 2
linecolumns AO AP
columns A 6, B-AN 6
AN23 input @amount
I30 input @amount
X30 input
I31 input @amount
X31 input
page 3
linecolumns Y Z
columns A 6, B-X 6
I30 input @amount
X30 input
B40 input @amount
D40 =IF(E40="",B40*2,E40) @input @amount
E40 input @entry
