tpl 1
form Ref
include styles
# "Ref" of the carry-forward tests: the line table's first row, and the
# carry table from row 32 of columns Z to AD (filled by the tests); A1 a
# formula whose cached result the peer check spoils, so that each peer
# must recalculate.

page 1 "Ref"
A1 =1+2 @calc
A2 "Name"
B2 input
A32 0
