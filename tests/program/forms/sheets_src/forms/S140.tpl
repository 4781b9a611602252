tpl 1
form S140
include styles
# One page: the summary of several income statements, which a second S125 brings.

page 1
B5 input @amount
