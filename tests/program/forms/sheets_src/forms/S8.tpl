tpl 1
form S8
include styles
# Two pages with row heights, column widths and frozen panes; a marked
# formula (text until the mark goes) naming the second page; hide markers
# and pictures in the "R" column.

page 1
linecolumns Z AA
columns B 18, C 9
rows 5 30
freeze A3
B5 input @amount-cents line 100
B6 =B5+1 @calc @amount-cents
C6 "=[]S8_2!C7*2"
F8 input
F9 input
row 7 r "/"
row 8 r "/F"
G9 applied =F9/2
row 10 r "~|/F"
row 11 r "$CAFLAG,1-1-3-3|$CAN,4-1.5-6-3|$OTHER,1-1-2-2"
page 2
linecolumns Z AA
C7 input @amount-cents line 200
