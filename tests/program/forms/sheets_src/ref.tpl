tpl 1
form Ref
include styles
# "Ref" of the form-sheet tests: the line table's form names (column E)
# and their totals over the copies (column F), and the forms list whose
# column L marks removed forms.

page 1 "Ref"
columns A 10, E 12, F 40, K 12, L 6, W 20
A2 "Name"
E32 "S8"
F32 =S8_1!B5
E33 "S8"
F33 =S8_2!C7
F34 =1
E35 "S100"
F35 =S100_1!B2
E37 "S8"
F37 =S8_1!B6
K32 "S8"
K33 "S100"
K34 "S8"
K36 "S8"
W32 =1
