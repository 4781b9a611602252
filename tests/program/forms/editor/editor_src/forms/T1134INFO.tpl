tpl 1
form T1134INFO
include styles
style text-entry like input format "@"

page 1
repeat r=4..53 {
C{r} input @text-entry
F{r} input @text-entry
I{r} input @text-entry
}
