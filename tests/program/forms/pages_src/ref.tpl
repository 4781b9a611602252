tpl 1
form Ref
include styles
# "Ref" of the page, event and cell-action tests: the province (B10), the
# days of the tax year (B20), the forms that entered values require
# (columns H and I) and the forms the user removed (columns K and L).

style code-text format "@"

page 1 "Ref"
columns A 10, B 24, H 24, K 12
A2 "Name"
B2 input
B5 input
B10 input @code-text
B20 input
H1:H17 - @code-text
A31 "Line"
A32 0
H32 "S8"
I32 input
H33 "T106"
I33 input
K32 "S8"
L32 1
K33 "T106"
L33 0
