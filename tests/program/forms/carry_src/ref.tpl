tpl 1
form Ref
include styles
# "Ref" of the carry-forward tests: the line table's first row, and the
# carry table from row 32 of columns Z to AD (filled by the tests).

page 1 "Ref"
A2 "Name"
B2 input
A32 0
