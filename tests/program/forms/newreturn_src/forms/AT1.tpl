tpl 1
form AT1
source "AT1 (test): the Alberta tax and balance"
include styles

page 1
linecolumns Z AA
Y10 input @amount-cents line 080
Y11 input @amount-cents line 090
