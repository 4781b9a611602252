tpl 1
form S9
include styles
# A form that a checked box or a committed row adds.

page 1
columns A 6, B 12
B5 input
