tpl 1
form AT1
source "AT1 (test): Alberta's tax"
include styles

page 1
linecolumns Z AA
H20 input @amount-cents line 090
