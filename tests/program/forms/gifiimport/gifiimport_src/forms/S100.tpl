tpl 1
form S100
include styles
# The GIFI balance sheet as the import sees it: the fixed row 14 of the
# left group (code 1000 printed), a row that holds code 1001 already, and
# the right group's first code on page 2; three pages.

page 1
linecolumns T U
C14 1000
B15 "Cash"
C15 1001
page 2
linecolumns T U
C14 3500
page 3
linecolumns T U
