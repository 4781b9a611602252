tpl 1
form CARRYFORWARD
include styles
# One page whose sheet comes last in "main": the tree still lists it first
# in its folder.

page 1
B5 input @amount
