tpl 1
form S21P
include styles
# One page: the provincial worksheet that S21 brings.

page 1
B5 input @amount
