tpl 1
form S5
source "T2 SCH 5 E (test)"
include styles
style bold-title bold size=12

page 1
A1 0
B3 "Tax calculation supplementary" @bold-title
page 2
A1 =S5_1!A1
