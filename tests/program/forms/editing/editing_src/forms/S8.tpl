tpl 1
form S8
include styles
# The short-year flag and two class rows whose "X" completes them; on page
# 2 a class chosen in C asks for the rate of a class with several rates
# (the rate text in R and the rate in U, 72 rows below the class) or for
# the half-year rule of class 12 (AL); on page 3 a row whose IF( the form
# skips.
page 1
B5 input
page 2
linecolumns AO AP
columns A 6, B-AN 6
AN23 input @amount
C24 input
C25 input
C26 input
AL25 input
AL26 input
I30 input @amount
X30 input
I31 input @amount
X31 input
AM30 input
row 30 r "~AM"
R96 "6"
U96 input
R97 ""
U97 input
# A calculated rate text: a key typed there says how to choose the rate.
R100 =1 @input @calc
page 3
linecolumns Y Z
columns A 6, B-X 6
I30 input @amount
X30 input
B40 input @amount
D40 =IF(E40="",B40*2,E40) @input @amount
E40 input @entry
