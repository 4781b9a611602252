tpl 1
form S9
include styles
# Line 300 (imported into column I of its row), a formula line, and the
# list lines: a choice over B to D, amounts down E and F, a fill text, and
# a list that points above the first row.

page 1
linecolumns Z AA
F20 input @amount-cents line 300
F22 =F20*2 @calc @amount-cents line 310
A24 - map "A,320"
A26 - map "A,330"
A28 - map "A,340"
A30 - map "A,350"
A32 - map "A,360"
G40 =1 @calc
