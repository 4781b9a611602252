tpl 1
form S4
include styles
# Page 7 carries the closing balances recorded before a save.

page 1
page 2
page 3
page 4
page 5
page 6
page 7
B8 input @amount-cents
T8 =B8*3 @calc @amount-cents
T40 =B8+1 @calc @amount-cents
T90 =B8-1 @calc @amount-cents
R98 =B8/4 @calc @amount-cents
