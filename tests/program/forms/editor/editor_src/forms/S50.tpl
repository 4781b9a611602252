tpl 1
form S50
include styles
# Rows whose line numbers stand in columns A to C, for the row highlight:
# a line number is a number other than 0 with another above or below it.
style grey fill=silver

page 1
columns A 8, B 8, C 8, D 16
# Rows 3 and 4 are in the heading.
A3 1
A4 2
D3 input
# Column A, the row below a small number: the highlight covers A.
A10 100 @input
A11 110
D10 input @amount
# Column B: A holds a text, B the number.
A20 "a)" @grey
B20 200 @input
B21 210
D20 input @amount
# The number below is above 1000: an amount, so no line column.
A30 5
A31 2000
D30 input @amount
# A number whose text begins with a zero is no line number.
A40 0.5
A41 20
D40 input @amount
# Column C, the number above: the highlight covers A to C.
C49 490
A50 "b)" @input
C50 500 @input
D50 input @amount
# The number below in column B is above 1000: B becomes A.
B60 600
B61 1500
D60 input @amount
