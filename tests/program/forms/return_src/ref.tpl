tpl 1
form Ref
include styles
# "Ref" of the return window's tests: the corporation's name and business
# number, and the Web Access Code with the cell it moves to.

style code-text format "@"

page 1 "Ref"
columns A 10, B 24, H 24
A2 "Name"
B2 input
B3 input @code-text
H1:H17 - @code-text
A31 "Line"
B31 "Value"
A32 0
