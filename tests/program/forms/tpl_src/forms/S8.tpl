tpl 1
form S8
include styles

page 1
B5 input @amount
page 2
A1 0.5
