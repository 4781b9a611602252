tpl 1
form T1134SUPP
include styles

page 1
B5 input
page 2
B5 input
