tpl 1
form S100
include styles

page 1
linecolumns Q R
B5 input @amount line 1000
B6 input @amount line 1599
