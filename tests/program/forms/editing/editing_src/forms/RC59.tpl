tpl 1
form RC59
include styles
# The reference numbers of page 2.
page 1
B5 input
page 2
linecolumns M N
columns A 6, B-K 8
K26 input
K27 input
K42 input
