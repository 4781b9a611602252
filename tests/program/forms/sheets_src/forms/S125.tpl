tpl 1
form S125
include styles
# One page; its copies are numbered in A1 and told apart in N18.

page 1
B5 input @amount
