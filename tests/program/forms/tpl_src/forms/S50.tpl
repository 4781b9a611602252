tpl 1
form S50
include styles

page 1
B5 input @amount
B6 "black" @amount
