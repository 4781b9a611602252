tpl 1
form S1
include styles
# Line 121 (moved to column L on import) and line 200, mapped on pages 2
# and 3: the first page wins. Pages 3 and 4 carry the repeated lines' rows.

page 1
linecolumns Z AA
F10 input @amount-cents line 121
page 2
linecolumns Z AA
F12 input @amount-cents line 200
page 3
linecolumns Z AA
F14 input @amount-cents line 200
page 4
linecolumns Z AA
