tpl 1
form T2
source "T2 E (test)"
include styles
# Nine pages; page 1 holds merged ranges whose texts carry "=" (the repaint
# of merged cells), page 9 a comment range.

page 1
columns A 10, B-F 10
B3 "Income =" @calc
merge B3:D3
B5 " =>"
merge B5:D5
B7 "="
E9 "= total"
merge E9:F10
B10 input @amount
C10 input @amount
D10 input @amount
B11 input @amount
C11 input @amount
D11 input @amount
B12 input @amount
C12 input @amount
D12 input @amount
B14 "plain text" @link
page 2
A1 "page 2"
page 3
A1 "page 3"
page 4
A1 "page 4"
page 5
A1 "page 5"
page 6
A1 "page 6"
page 7
A1 "page 7"
page 8
A1 "page 8"
page 9
A1 "page 9"
