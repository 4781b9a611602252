tpl 1
form S10
include styles

page 1
B63 input @amount-cents
R63 =B63*2 @calc @amount-cents
