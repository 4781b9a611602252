tpl 1
form S7
include styles

page 1
A1 0
