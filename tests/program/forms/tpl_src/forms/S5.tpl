tpl 1
form S5
include styles

page 1
A1 0
page 2
A1 =S5_1!A1
