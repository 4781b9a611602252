tpl 1
form Ref
include styles
# "Ref" of the in-cell editor's tests: the capital cost allowance classes
# times ten in column N from row 32, ended by a 0 with a class after it.

page 1 "Ref"
columns A 10, B 14, N 8
A2 "Name"
B2 input
N31 "CCA class x 10"
N32 10
N33 101
N34 80
N35 0
N36 12
