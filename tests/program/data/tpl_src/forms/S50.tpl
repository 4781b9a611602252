tpl 1
form S50
source "T2 SCH 50 E (test)"
include styles
# The peers' page: every kind of statement the checks against other
# programs read back.
style title font="Times New Roman" size=14 bold align=center
style note italic underline color=gray wrap valign=top
style box borders=all:medium:navy fill=bgr:0xC0FFFF
style hidden-total like calc hidden locked=no
style band pattern=3 fill=yellow

page 1
columns A 24, B-C 14, D 10 hidden, E 16
rows 1 30, 3 24, 12 hidden
freeze A5
gridlines off
zoom 90
setup orientation=landscape paper=legal left=0.4 right=0.3 top=0.75 bottom=0.6 header=0.2 footer=0.25 print-area=A1:F20
linecolumns Q R
endrow 21
name RATE =0.15
A1 "Shareholder information été €" @title
merge A1:E1
A3 "Note: enter amounts \"as filed\"" @note
A5 "Shares"
B5 input @amount line 100
C5 =B5*RATE @calc line 105 decimals 2
A6 "Dividends"
B6 1234.5 @amount-cents
C6 =ROUND(B6/3,2) @calc-alt
A7 "Status"
B7 =IF(B5>10,"big","small") @link
C7 =SUM(B5:B6) @link-alt
E7 "Go" @action
A8 "Date"
B8 input @date
C8 input @postal
B9:C9 - @box
B10 =B6*2 @hidden-total
A11 "Band" @band
D11 7
B12 "hidden row"
row 13 r "/B"
B13 applied =S8_1!C5 @calc
E14 =-B6 @amount-cents
