tpl 1
form S100
include styles

page 1
A10 1000 @input
A11 1001
B10 input @list-assets
