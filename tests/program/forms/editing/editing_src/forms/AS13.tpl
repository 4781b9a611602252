tpl 1
form AS13
include styles
# A form whose IF( shortcut is skipped.
page 1
linecolumns H I
B40 input @amount
D40 =IF(E40="",B40*2,E40) @input @amount
E40 input @entry
