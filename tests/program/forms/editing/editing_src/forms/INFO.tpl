tpl 1
form INFO
include styles
# The amended box, the name-changed box and the online-mail box of page 1;
# the AT1 amended box of page 2.
page 1
linecolumns M N
columns A 6, B-L 10
I18 input
I22 input
H35 "Online mail"
I35 input
row 35 r "~I"
page 2
I10 input
