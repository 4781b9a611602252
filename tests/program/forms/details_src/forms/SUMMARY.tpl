tpl 1
form SUMMARY
include styles

page 1
repeat r=9..80 {
B{r} input @amount-cents
H{r} =B{r}+0 @calc @amount-cents
}
