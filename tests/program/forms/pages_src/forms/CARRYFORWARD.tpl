tpl 1
form CARRYFORWARD
include styles
page 1
linecolumns Z AA
S6 input @amount-cents
S8 input @amount-cents
