tpl 1
form T2
include styles
# Page 1: the tax year (the start O22 follows R22) and the kind of
# corporation beside its box; page 7: the boxes the carry-forward fills by
# the tax year's start.

page 1
linecolumns AJ AK
R22 input @date
X22 input @date
O22 =R22 @calc
B62 "CCPC"
C62 input
page 2
page 3
page 4
page 5
page 6
page 7
linecolumns AJ AK
T4 input @amount-cents
page 8
page 9
linecolumns AJ AK
D77 input
