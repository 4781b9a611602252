tpl 1
form AT1
include styles
page 1
linecolumns Z AA
page 2
linecolumns Z AA
B5 input
# Line 065, shown only for a return whose province is Alberta.
H20 input @amount-cents line 065
