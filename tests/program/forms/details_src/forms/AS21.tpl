tpl 1
form AS21
include styles

page 1
page 2
page 3
page 4
page 5
B8 input @amount-cents
T8 =B8*5 @calc @amount-cents
R105 =B8+7 @calc @amount-cents
