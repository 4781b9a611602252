tpl 1
form CDA
include styles

page 1
B2 input @amount-cents
L4 =B2+1 @calc @amount-cents
L5 =B2+2 @calc @amount-cents
L10 =B2+3 @calc @amount-cents
L16 =B2+4 @calc @amount-cents
