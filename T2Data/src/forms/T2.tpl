tpl 1
form T2
source "toy: walking skeleton of the T2 return; placeholders, not the tax form"
include styles
# A toy: the places the program and the shell start from, with formulas
# that stand in for the form's computations. The T2 content replaces it.
# The dates go to the e-file as yyyymmdd numbers; a date not entered yet
# gives 0 (the engine cannot format day 0 as a date), which is not filed.

page 1
columns A 4, B-Y 6
freeze A3
gridlines off
linecolumns Z AA
endrow 60
A1 "T2 Corporation Income Tax Return (toy)"
F18 "Business number"
G18 input @bn line 001 text
B21 "Corporation's name"
C21 input line 002 text
B22 "Tax year"
R22 input @date
O22 =R22 @calc @date
X22 input @date
U22 =X22 @calc @date
AB22 =IF(R22>0,VALUE(TEXT(R22,"yyyymmdd")),0) line 060 file-as-date
AC22 =IF(X22>0,VALUE(TEXT(X22,"yyyymmdd")),0) line 061 file-as-date
B40 "Net income or loss for income tax purposes"
R40 input @amount line 300
B41 "Taxable income"
R41 =MAX(R40,0) @calc @amount line 360

page 2
gridlines off
linecolumns Z AA
endrow 60
A1 "Page 2"

page 3
gridlines off
linecolumns Z AA
endrow 60
A1 "Page 3"

page 4
gridlines off
linecolumns Z AA
endrow 60
A1 "Page 4"

page 5
gridlines off
linecolumns Z AA
endrow 60
A1 "Page 5"

page 6
gridlines off
linecolumns Z AA
endrow 60
A1 "Page 6"

page 7
gridlines off
linecolumns Z AA
endrow 60
A1 "Page 7"

page 8
gridlines off
linecolumns Z AA
endrow 60
A1 "Page 8"

page 9
gridlines off
linecolumns Z AA
endrow 60
A1 "Page 9"
B25 "Province or territory of jurisdiction"
K25 input
