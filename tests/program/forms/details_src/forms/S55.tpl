tpl 1
form S55
include styles

page 1
B2 input @amount-cents
L38 =B2+1 @calc @amount-cents
