tpl 1
form T2
include styles
# The jacket: the business and account numbers, the tax year, and a box
# on page 2 that adds and removes S9.

page 1
linecolumns AA AB
columns A 6, B-Z 10
G18 input
J18 input
R22 input @date
X22 input @date
C21 input
C22 input
O22 =R22 @date
U22 =X22 @date
B30 input
# The answers AT1 repeats (G44, C46, V26) and the first-year box (V39) are
# written by the tests: input cells here would join the round of the keys.

page 2
columns A 6, B-D 10
linecolumns H I
C5 input
row 5 r "~C|!S9"
# Boxes that show "X" only once their black field (G) is filled; the box's
# value is typed in E and the form it needs is named right of it.
C8 =LEFT(E8,G8) @input
D8 "8"
E8 input @entry
G8 0
row 8 r "~C"
C9 =LEFT(E9,G9) @input
D9 "T106"
E9 input @entry
G9 0
row 9 r "~C"
C10 input
D10 "50"
row 10 r "~C"

page 3
linecolumns K L
columns A 6, B-J 8
B5 input
# The same two columns right of the box, in the rows the note watches and
# below them.
B12 =LEFT(F12,H12) @input
D12 "50"
F12 input @entry
H12 0
row 12 r "~B"
B40 =LEFT(F40,H40) @input
D40 "50"
F40 input @entry
H40 0
row 40 r "~B"

page 4
B5 input
I2 input

page 5
B5 input

page 6
B5 input

page 7
B5 input

page 8
B5 input

page 9
B5 input
