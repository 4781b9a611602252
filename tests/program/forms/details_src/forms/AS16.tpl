tpl 1
form AS16
include styles

page 1
B2 input @amount-cents
L52 =B2+1 @calc @amount-cents
