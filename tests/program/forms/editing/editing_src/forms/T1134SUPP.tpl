tpl 1
form T1134SUPP
include styles
# A sheet whose borderless cells may take typing.
style borderless fill=white locked=no

page 1
B5 "free" @borderless

page 2
B5 "free" @borderless
L11 input

page 3
B5 "free" @borderless
Q46 input
