tpl 1
form S60
include styles
page 1
linecolumns Z AA
B12 input
