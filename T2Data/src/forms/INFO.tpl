tpl 1
form INFO
source "Harbinlow's own worksheet of the corporation's information"
include styles
style title bold size=12
style head bold
style text-entry like input format "@"
style box like input format "@" align=center
# What the T2 asks about the corporation beyond its identification: the
# industry code, the type code, the dates of its life, the filing choices.
# A box takes "X" when ticked. Rows 8, 10, 26, 29 and 31 hold dates as
# whole day numbers.

page 1
columns A 4, B 2, C 40, D-H 4, I 6, J 16, K 6, L 16
gridlines off
linecolumns P Q
endrow 80
setup orientation=portrait paper=letter print-area=A1:L79
A1 "Corporation information" @title
B4 "NAICS code"
J4 input @text-entry @dialog-industry-code
B6 "Corporation type code"
J6 input @text-entry
B8 "Date of incorporation"
J8 input @date
B10 "Date of amalgamation"
J10 input @date
C18 "Ready to file the return as a .cor file"
I18 input @box
C22 "The corporation changed its name since the last return"
I22 input @box
C23 "The return was submitted electronically"
I23 input @box
C25 "Name before the change"
J25 input @text-entry
C26 "Previous tax year-end"
J26 input @date
C28 "The corporation is bankrupt"
I28 input @box
C29 "Date of bankruptcy"
J29 input @date
C31 "Date of dissolution"
J31 input @date
C35 "Register for the CRA's online mail (email notifications)"
I34 "Yes" @head
K34 "No" @head
I35 input @box
K35 input @box
C37 "Email address"
G37 input @text-entry

page 2
columns A 4, B 2, C 40, D-H 4, I 6, J 2, K 16
gridlines off
linecolumns P Q
endrow 40
setup orientation=portrait paper=letter print-area=A1:K39
A1 "Corporation information (continued)" @title
C10 "Ready to file the Alberta AT1 by AT1 Net File"
I10 input @box
