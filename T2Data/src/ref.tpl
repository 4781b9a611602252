tpl 1
form Ref
source "toy: walking skeleton of Ref; the places the program starts from"
include styles
# "Ref", the first sheet of every return: the return's shared data. A toy:
# the corporation's name, business number and tax year read from the T2,
# and a line table (line numbers in column A from row 32, their values in
# column B, ended by a 0) of one line. Its full layout comes with the
# reference data.

# The text format: the EFILE block (H1 to H16) is entered as typed, and its
# codes keep their leading zeros.
style code-text format "@"

page 1 "Ref"
columns A 10, B 40
H1:H16 - @code-text
A2 "Name"
B2 =T2_1!C21
A3 "Business number"
B3 =T2_1!G18
A5 "Tax year start"
B5 =T2_1!O22 @date
A6 "Tax year end"
B6 =T2_1!U22 @date
A31 "Line"
B31 "Value"
A32 300
B32 =T2_1!R40 @amount
A33 0
