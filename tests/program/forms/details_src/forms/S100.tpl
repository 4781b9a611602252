tpl 1
form S100
include styles

page 1
page 2
B15 input @amount-cents
L15 =B15*10 @calc @amount-cents
