tpl 1
form S510
source "S510 (test): the total assets"
include styles

page 1
linecolumns Z AA
O28 input @amount-cents
