tpl 1
form S1
include styles
# The two code 9980 rows and the balance they are weighed against.
style amount-signed format "#,##0;(#,##0)"
page 1
B5 input
page 2
B5 input
page 3
linecolumns Q R
columns A 6, B-P 10
J99 input @amount
P97 input @amount-signed
page 4
linecolumns K L
columns A 6, B-J 10
J59 input @amount
