tpl 1
form CBC
include styles
# A sheet whose borderless cells may take typing.
style borderless fill=white locked=no

page 1
B5 "free" @borderless
H14 input

page 2
B5 "free" @borderless

page 3
B5 "free" @borderless

page 4
B5 "free" @borderless
