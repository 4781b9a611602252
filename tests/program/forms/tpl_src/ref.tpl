tpl 1
form Ref
include styles
# "Ref" of the details view's tests: the forms that entered values require
# (column H, a list of code names; column I above 0 requires them), fed by
# the amounts in column D.

page 1 "Ref"
columns A 10, B 30, D 10, H 20, I 10
A2 "Name"
B2 input
# Column H: a plain form, an empty item between two forms, a form of the
# other return, a form the catalogue does not offer, a form listed twice,
# an unknown name beside a lower-case one, a negative amount, another form
# the catalogue does not offer, a fraction, and an empty cell that ends the
# list before the row after it.
H32 "S8"
D32 1
I32 =D32*2
H33 "S50,,S100"
D33 0.4
I33 =D33+D32*0.3
H34 "]S8"
D34 5
I34 =D34
H35 "T2005"
D35 3
I35 =D35
H36 "S8"
D36 2
I36 =D36-1
H37 "S999,s100"
D37 4
I37 =D37/2
H38 "S50"
D38 -3
I38 =D38
H39 "t217"
D39 9
I39 =D39
H40 "S7"
D40 1.5
I40 =SUM(D32:D33)+0.1
D41 8
I41 =D41
H42 "S8"
D42 1
I42 =D42
