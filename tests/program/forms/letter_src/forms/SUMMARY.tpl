tpl 1
form SUMMARY
source "Summary (test): the confirmation number"
include styles
style code-text format "@"

page 1
linecolumns Z AA
E6 input @code-text
