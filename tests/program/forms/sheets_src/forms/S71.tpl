tpl 1
form S71
include styles

page 1
B5 input @amount
C5 input @amount
