tpl 1
form S8
source "T2 SCH 8 E (test)"
include styles

page 1
linecolumns Q R
B4 "Class"
C4 "Undepreciated capital cost"
B5 input @amount line 200
C5 =B5*S8_2!A1 @calc line 201 zero
page 2
A1 0.5 @percent
