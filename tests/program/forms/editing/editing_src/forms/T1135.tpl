tpl 1
form T1135
include styles
# The amended box.
page 1
H13 input
