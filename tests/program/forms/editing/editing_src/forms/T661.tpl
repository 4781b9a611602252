tpl 1
form T661
include styles
# Line 160 on page 2 and the claim on page 4 that asks for it.
page 1
B5 input
page 2
linecolumns H I
B10 input @amount line 160
page 3
B5 input
page 4
linecolumns X Y
columns A 6, B-W 6
W11 input @amount
