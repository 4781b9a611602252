tpl 1
form S50
include styles
# Every directive and format code the editing controller reads, one row
# each, on the first rows of a plain form; "R" is column H.
style signed format "#,##0;(#,##0)"
style hidden-input like input hidden
style locked-input like input locked

page 1
columns A 6, B-G 12
linecolumns H I
# Plain text, a whole amount, cents, a percent.
B5 input
C5 input @amount
D5 input @amount-cents
E5 input @percent
# A date, a calculated line, a linked line.
B6 input @date
C6 =C5*2 @input @calc
D6 input @link
# A check-box group that adds S9, and an independent group.
B7 input
C7 input
row 7 r "~B,C|!S9"
B8 input
C8 input
row 8 r "~~B,C"
# A pick-list code restricted to column C.
B9 input
C9 input
row 9 r "%2C"
# A limit on B, one letter of "YN" on C.
B10 input @amount-cents
C10 input
D10 500
row 10 r "<B,D|^C,YN"
# One-key picks in column B.
B11 input
row 11 r "??B;Yes,No"
# A reserved text, a box mark.
B12 "x" @input
C12 "X" @input
# The "*" directive, a custom number list on column C.
B13 input
C13 input
row 13 r "*|%%C,1;2;3"
# A hidden-protected input cell; a cell that is no input; a time.
B14 input @hidden-input
B15 "label"
B16 input @time
# A signed amount; a formula input; a row that adds S9 when filled.
B17 input @signed
C17 =1+1 @input
B18 input
row 18 r "!S9"
# A disabled box; a box next to a mark.
B19 -100 @input
C19 input
row 19 r "~C"
# Entry columns: an IF( that names its entry cell, two IF( whose entry
# cell the scan finds, an entry cell right of "R", a locked cell, and a
# box whose value lives in its entry column.
B24 input @amount
D25 =IF(E25="",B24*2,E25) @input @amount
E25 input @entry
D26 =IF(B24>0,IF(F26="",B24,F26),0) @input @amount
F26 input @entry
B27 input @amount
D27 =B27*2 @input @amount
J27 input @entry
B28 input @amount
D28 =IF(E28="",B28,E28) @locked-input @amount
E28 input @entry
B29 input
C29 input @entry
row 29 r "~B"
# A double click on the green address cell in B opens the address kept in
# F; one on the green cell in C offers the two places its line comes from.
B21 "12 Main St" @link
F21 "12 Main St"
row 21 r "?&B,F"
C22 5 @link
row 22 r "{C,T2_1!G18;T2_1!J18"

page 2
columns A 6, B-G 12
linecolumns H I
# Typed through the editor and read back by the spreadsheet peers: cents
# cut, a percent divided and capped, a minus under a format without a sign,
# three dates, and a value over a limit that a formula computes from C5.
B5 input @amount-cents
C5 input @percent
D5 input @percent
E5 input @amount
B6 input @date
C6 input @date
D6 input @date
B7 input @amount-cents
D7 =C5*1000+250
row 7 r "<B,D"
