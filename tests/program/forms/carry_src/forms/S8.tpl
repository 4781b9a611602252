tpl 1
form S8
include styles
# Page 2: the class numbers in column C and the closing amounts of the
# lower table in AH96:AH117, formulas over column B.

page 1
page 2
linecolumns AX AY
A1 "Class balances"
repeat r=96..117 {
B{r} input @amount-cents
AH{r} =B{r}*2 @calc @amount-cents
}
page 3
