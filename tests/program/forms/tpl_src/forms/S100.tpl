tpl 1
form S100
include styles

page 1
B5 input @amount
page 2
A1 "two"
page 3
A1 "three"
