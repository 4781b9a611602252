tpl 1
form Ref
include styles
# "Ref" of the client-letter tests: the name, number and year end, the
# balance's due-date flag, the total payable and the refund or balance,
# the preparer's block in column H, and a line table that ends at once.

style code-text format "@"

page 1 "Ref"
columns A 10, B 14, H 24
B2 input @code-text
B3 input @code-text
B6 input @date
B19 input
B96 input @amount-cents
B116 input @amount-cents
H1:H16 - @code-text
A31 "Line"
B31 "Value"
A32 0
