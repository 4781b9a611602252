tpl 1
form T2
include styles
# The jacket: the business and account numbers, the tax year, and a box
# on page 2 that adds and removes S9.

page 1
linecolumns AA AB
columns A 6, B-Z 10
G18 input
J18 input
R22 input @date
X22 input @date
C21 input
C22 input
O22 =R22 @date
U22 =X22 @date
B30 input

page 2
columns A 6, B-D 10
linecolumns H I
C5 input
row 5 r "~C|!S9"

page 3
B5 input

page 4
B5 input

page 5
B5 input

page 6
B5 input

page 7
B5 input

page 8
B5 input

page 9
B5 input
