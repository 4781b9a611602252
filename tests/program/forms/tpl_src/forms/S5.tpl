tpl 1
form S5
include styles
# A flagged form: its pages come with "main", so the details view's tests
# find its cells there. Page 1 holds merged ranges whose texts carry "="
# (the repaint of merged cells), input cells for comments and a link.

page 1
columns A 10, B-F 10
A1 0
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
A1 =S5_1!A1
