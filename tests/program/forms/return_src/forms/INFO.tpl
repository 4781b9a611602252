tpl 1
form INFO
source "INFO (test): the corporation type"
include styles
style code-text format "@"

page 1
linecolumns Z AA
J6 input @code-text
