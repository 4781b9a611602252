tpl 1
form AT1
include styles
# The copies of the jacket's answers, the exempt box and the answers AT1
# repeats on its own pages.
page 1
linecolumns AD AE
D28 input
J28 input
W33 input
Z33 input
R39 input
Z59 input
AB59 input
F77 input
row 77 r "~F"
page 2
W8 input
W10 input
Y10 input
