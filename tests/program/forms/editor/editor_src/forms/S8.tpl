tpl 1
form S8
include styles

page 1
A10 "1"
B10 input
C10 input @amount
