tpl 1
form S100
include styles
# Four pages; S101 takes the first three, its marked formula names S101.

page 1
linecolumns Z AA
B2 input @amount
C2 "=[]S100_2!A1+1"
page 2
A1 2
page 3
A1 3
page 4
A1 4
