tpl 1
form S7
include styles
page 1
A1 0
page 2
Y33 input @amount-cents
