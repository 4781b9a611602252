tpl 1
form Ref
include styles
# "Ref" of the editing controller's tests: the CCPC flag and the days the
# information returns were marked amended.

page 1 "Ref"
columns A 10, B 14
A2 "Name"
B2 input
B15 1
E5 input
E6 input
E7 input
E8 input
