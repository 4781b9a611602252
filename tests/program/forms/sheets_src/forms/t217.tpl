tpl 1
form t217
include styles
# One page: its sheet is named by the code alone.

page 1
A1 217
B2 input
