tpl 1
form ASSOCIATED
include styles
style text-entry like input format "@"
# A10 counts the related corporations. J6 and K6 start the import of
# rows 11 to 171 (name, business number, social insurance number, two
# dates into C, F, I, J and K).
page 1
A10 1
B11 input
J6 "Import .csv" @action
K6 "Import .csv" @action
repeat r=11..171 {
C{r} input @text-entry
F{r} input @text-entry
I{r} input @text-entry
J{r} input @date
K{r} input @date
}
