tpl 1
form S140
source "test: the summary income statement's lines"
include styles
style code-text format "@"

page 1
linecolumns T U
endrow 60
J18:J55 input
K18:K55 input @code-text
L18:M55 input @amount
