tpl 1
form S49
include styles
page 1
B5 input
