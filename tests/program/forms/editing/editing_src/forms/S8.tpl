tpl 1
form S8
include styles
# Capital cost allowance: a class chosen on page 2 or 3 asks for the rate
# of a class with several rates (the rate text in R and the rate in U, 72
# rows below the class) or for the half-year rule of class 12 (AL).

page 1
B5 input

page 2
columns A 6, B-AL 8
C24 input
C25 input
C26 input
R96 "6"
U96 input
R97 ""
U97 input
AL25 input
AL26 input

page 3
B5 input
