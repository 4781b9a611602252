tpl 1
form T106SLIP
include styles
# A sheet whose borderless cells may take typing.
style borderless fill=white locked=no

page 1
B5 "free" @borderless
S24 input
