tpl 1
form Ref
include styles
# "Ref" of the cell-access tests: the line table (line numbers in column A
# from row 32, their values in column B, ended by a 0), a formula among
# its values, the EFILE block in column H with the text format, and a used
# first cell of column W for the parked copy formulas.

style code-text format "@"

page 1 "Ref"
columns A 10, B 14, F 30, H 24, W 20
A2 "Name"
B2 input
H1:H16 - @code-text
A31 "Line"
B31 "Value"
A32 100
B32 10
A33 200
B33 =B32*3
A34 250
B34 2.5
A35 260
B35 -2.5
A36 300
B36 =T2_1!Y39 @amount-cents
A40 700
B40 1234.56
A37 400
B37 0
A38 500
B38 -7.75
A39 600
B39 =B38+B34
A41 0
A42 900
B42 9
W32 =1
