tpl 1
form S24
source "S24 (test): the corporation type"
include styles
style code-text format "@"

page 1
linecolumns Z AA
U12 input @code-text
# A line whose value shows an amount typed over its calculation: the
# amount lives in E20, its entry cell.
D20 =IF(E20="",1000,E20) @input @amount
E20 input @entry
