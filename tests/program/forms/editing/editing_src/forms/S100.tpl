tpl 1
form S100
include styles
# A GIFI statement: moves run down the column.

page 1
columns A 6, B-D 12
B10 input
C10 input @amount
B11 input
C11 input @amount
B12 input
C12 input @amount
