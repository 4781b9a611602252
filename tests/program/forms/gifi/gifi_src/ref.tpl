tpl 1
form Ref
include styles
# "Ref" of the GIFI statement tests: the name and the line table's start.

page 1 "Ref"
A2 "Name"
B2 input
A31 "Line"
A32 0
# A formula for the peers' canary.
B3 =1+1
