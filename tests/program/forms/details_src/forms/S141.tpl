tpl 1
form S141
include styles
# Line 110: a yes-or-no answer as an X in P39 or P40.

page 1
linecolumns Z AA
B39 input line 110
