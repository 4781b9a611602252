tpl 1
form S125
source "test: the GIFI blocks of S125 with their flag columns"
include styles
style code-text format "@"

page 1
linecolumns T U
endrow 95
columns B 30, C 8, D-E 12, H 30, K 8, L-M 12
# Column B, H: descriptions; C, K: codes; D, L: current year; E, M: prior year;
# P: the line-in-use flag (1 from row 24 to 89, 0 in row 90).
B24:B89 input
C24:C89 input @code-text
D24:E89 input @amount
H24:H89 input
K24:K89 input @code-text
L24:M89 input @amount
P24 1
P25 1
P26 1
P27 1
P28 1
P29 1
P30 1
P31 1
P32 1
P33 1
P34 1
P35 1
P36 1
P37 1
P38 1
P39 1
P40 1
P41 1
P42 1
P43 1
P44 1
P45 1
P46 1
P47 1
P48 1
P49 1
P50 1
P51 1
P52 1
P53 1
P54 1
P55 1
P56 1
P57 1
P58 1
P59 1
P60 1
P61 1
P62 1
P63 1
P64 1
P65 1
P66 1
P67 1
P68 1
P69 1
P70 1
P71 1
P72 1
P73 1
P74 1
P75 1
P76 1
P77 1
P78 1
P79 1
P80 1
P81 1
P82 1
P83 1
P84 1
P85 1
P86 1
P87 1
P88 1
P89 1
P90 0
D90 =SUM(D24:D89) @calc @amount
L90 =SUM(L24:L89) @calc @amount
# The gross profit: a formula row of the cost of sales that still counts.
H90 "Gross profit/loss"
K90 "8519"

page 2
linecolumns T U
endrow 95
columns B 30, C 8, D-E 12, H 30, K 8, L-M 12
# Column B, H: descriptions; C, K: codes; D, L: current year; E, M: prior year;
# P: the line-in-use flag (1 from row 24 to 89, 0 in row 90).
B24:B89 input
C24:C89 input @code-text
D24:E89 input @amount
H24:H89 input
K24:K89 input @code-text
L24:M89 input @amount
P24 1
P25 1
P26 1
P27 1
P28 1
P29 1
P30 1
P31 1
P32 1
P33 1
P34 1
P35 1
P36 1
P37 1
P38 1
P39 1
P40 1
P41 1
P42 1
P43 1
P44 1
P45 1
P46 1
P47 1
P48 1
P49 1
P50 1
P51 1
P52 1
P53 1
P54 1
P55 1
P56 1
P57 1
P58 1
P59 1
P60 1
P61 1
P62 1
P63 1
P64 1
P65 1
P66 1
P67 1
P68 1
P69 1
P70 1
P71 1
P72 1
P73 1
P74 1
P75 1
P76 1
P77 1
P78 1
P79 1
P80 1
P81 1
P82 1
P83 1
P84 1
P85 1
P86 1
P87 1
P88 1
P89 1
P90 0
D90 =SUM(D24:D89) @calc @amount
L90 =SUM(L24:L89) @calc @amount

page 3
linecolumns T U
endrow 95
columns B 30, C 8, D-E 12, J 30, K 8, L-M 12
# Column B, J: descriptions; C, K: codes; D, L: current year; E, M: prior year;
# O: the line-in-use flag (1 from row 24 to 89, 0 in row 90).
B24:B89 input
C24:C89 input @code-text
D24:E89 input @amount
J24:J89 input
K24:K89 input @code-text
L24:M89 input @amount
O24 1
O25 1
O26 1
O27 1
O28 1
O29 1
O30 1
O31 1
O32 1
O33 1
O34 1
O35 1
O36 1
O37 1
O38 1
O39 1
O40 1
O41 1
O42 1
O43 1
O44 1
O45 1
O46 1
O47 1
O48 1
O49 1
O50 1
O51 1
O52 1
O53 1
O54 1
O55 1
O56 1
O57 1
O58 1
O59 1
O60 1
O61 1
O62 1
O63 1
O64 1
O65 1
O66 1
O67 1
O68 1
O69 1
O70 1
O71 1
O72 1
O73 1
O74 1
O75 1
O76 1
O77 1
O78 1
O79 1
O80 1
O81 1
O82 1
O83 1
O84 1
O85 1
O86 1
O87 1
O88 1
O89 1
O90 0
D90 =SUM(D24:D89) @calc @amount
L90 =SUM(L24:L89) @calc @amount

