tpl 1
form S100
include styles
# Page 2: M90 the total that every carried entry of the page copies to L14.

page 1
page 2
linecolumns AX AY
E20 input @amount-cents
M90 =E20*2 @calc @amount-cents
