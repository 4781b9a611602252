tpl 1
form S8
include styles
# Pages 2 and 3: the class balances in AH96:AH117, formulas over column B;
# page 3 also links B5 to C5 for the carry-forward.

page 1
B5 input @amount-cents
page 2
repeat r=96..117 {
B{r} input @amount-cents
AH{r} =B{r}*1.5 @calc @amount-cents
}
page 3
linecolumns AJ AK
row 5 r "}B,C"
repeat r=96..117 {
B{r} input @amount-cents
AH{r} =B{r}-0.25 @calc @amount-cents
}
