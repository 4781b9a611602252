tpl 1
form t217
include styles

page 1
A1 "T217"
