tpl 1
form INSTALMENT
include styles
# Page 1 O14:O68 and page 2 M7:M97: formulas over column B.

page 1
repeat r=14..68 {
B{r} input @amount-cents
O{r} =B{r}/2 @calc @amount-cents
}
page 2
repeat r=7..97 {
B{r} input @amount-cents
M{r} =B{r}*1 @calc @amount-cents
}
