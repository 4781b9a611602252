tpl 1
form S73
include styles
# The summary of the S71 copies: rows from 31 hold one formula a copy;
# row 56 shows the formula written for S71 (twice named), as text.

page 1
C31 =1
C32 =2
C56 "=S71!B5+S71!C5"
page 2
A1 2
page 3
A1 3
