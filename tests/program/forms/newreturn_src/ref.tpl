tpl 1
form Ref
include styles
# "Ref" of the new return's tests: the name, the tax year end and the two
# incomes the quick view shows.

style code-text format "@"

page 1 "Ref"
columns A 10, B 24, H 24
A2 "Name"
B2 input
B6 input @date
B9 input @amount-cents
B32 input @amount-cents
H1:H17 - @code-text
A31 "Line"
B31 "Value"
A32 0
