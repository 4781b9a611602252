tpl 1
form AT1
include styles
page 1
linecolumns Z AA
page 2
linecolumns Z AA
B5 input
