tpl 1
form S21
include styles
# One page: foreign tax credits, which bring their provincial worksheet.

page 1
B5 input @amount
