tpl 1
form INFO
source "INFO (test): the main business activity code"
include styles
style code-text format "@"

page 1
linecolumns Z AA
J4 input @code-text line 299
