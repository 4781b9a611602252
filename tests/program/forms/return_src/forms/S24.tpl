tpl 1
form S24
source "S24 (test): the corporation type"
include styles
style code-text format "@"

page 1
linecolumns Z AA
U12 input @code-text
