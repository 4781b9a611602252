tpl 1
form S31
include styles
# Line 385's box on page 5.
page 1
B5 input
page 2
B5 input
page 3
B5 input
page 4
B5 input
page 5
O22 input
