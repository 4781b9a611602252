tpl 1
form S4
include styles
# Line 130 on page 1, the loss applied on page 6.
page 1
linecolumns H I
B10 input @amount line 130
page 2
B5 input
page 3
B5 input
page 4
B5 input
page 5
B5 input
page 6
linecolumns R S
columns A 6, B-Q 8
Q29 input @amount
# The loss applied, calculated: a key typed there opens the loss notice.
Q30 =Q29 @input @calc @amount
