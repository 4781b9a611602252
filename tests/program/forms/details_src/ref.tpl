tpl 1
form Ref
include styles
# "Ref" of the details-block tests: the three amounts recorded before a
# save (B18, B50 and B64) as formulas over inputs beside them.

page 1 "Ref"
A2 "Name"
B2 input
B17 input @amount-cents
B18 =B17*2 @calc @amount-cents
B49 input @amount-cents
B50 =B49+0.25 @calc @amount-cents
B63 input @amount-cents
B64 =B63*1 @calc @amount-cents
A32 0
