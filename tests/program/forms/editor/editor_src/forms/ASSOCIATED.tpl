tpl 1
form ASSOCIATED
include styles
style text-entry like input format "@"

page 1
C10 "Name"
repeat r=11..171 {
C{r} input @text-entry
}
