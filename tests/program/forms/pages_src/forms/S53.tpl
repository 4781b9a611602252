tpl 1
form S53
include styles
page 1
A1 0
U52 input @amount-cents
