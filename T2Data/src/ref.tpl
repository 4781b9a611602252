tpl 1
form Ref
include styles
# "Ref", the first sheet of every return: the return's shared data (the
# corporation's name in B2, the line table from row 32 with line numbers in
# column A and values in column B). Its full layout comes with the
# reference data; this page holds the places the program starts from.

page 1 "Ref"
columns A 10, B 40
A2 "Name"
B2 input
A31 "Line"
B31 "Value"
