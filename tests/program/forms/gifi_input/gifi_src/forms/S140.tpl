tpl 1
form S140
include styles
# One page: the summary that a second income statement brings.

page 1
B5 input @amount
