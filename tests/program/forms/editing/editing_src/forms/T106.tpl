tpl 1
form T106
include styles
# The amended box.
page 1
H10 input
