tpl 1
form S100
source "S100 (test): the total assets"
include styles

page 1
linecolumns Z AA
D90 input @amount-cents
