tpl 1
form Ref
include styles
# A small "Ref" whose line table sums lines of the forms.

page 1 "Ref"
columns A 10, B 40
A2 "Name"
B2 input
A32 300
B32 =S50!B5+S8_1!C5
