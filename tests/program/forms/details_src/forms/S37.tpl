tpl 1
form S37
include styles

page 1
B2 input @amount-cents
J32 =B2+1 @calc @amount-cents
