tpl 1
form S101
source "test: the GIFI blocks of S101 with their flag columns"
include styles
style code-text format "@"

page 1
linecolumns T U
endrow 95
columns B 30, C 8, D-E 12, J 30, K 8, L-M 12
# Column B, J: descriptions; C, K: codes; D, L: current year; E, M: prior year;
# R: the line-in-use flag (1 from row 14 to 89, 0 in row 90).
B14:B89 input
C14:C89 input @code-text
D14:E89 input @amount
J14:J89 input
K14:K89 input @code-text
L14:M89 input @amount
R14 1
R15 1
R16 1
R17 1
R18 1
R19 1
R20 1
R21 1
R22 1
R23 1
R24 1
R25 1
R26 1
R27 1
R28 1
R29 1
R30 1
R31 1
R32 1
R33 1
R34 1
R35 1
R36 1
R37 1
R38 1
R39 1
R40 1
R41 1
R42 1
R43 1
R44 1
R45 1
R46 1
R47 1
R48 1
R49 1
R50 1
R51 1
R52 1
R53 1
R54 1
R55 1
R56 1
R57 1
R58 1
R59 1
R60 1
R61 1
R62 1
R63 1
R64 1
R65 1
R66 1
R67 1
R68 1
R69 1
R70 1
R71 1
R72 1
R73 1
R74 1
R75 1
R76 1
R77 1
R78 1
R79 1
R80 1
R81 1
R82 1
R83 1
R84 1
R85 1
R86 1
R87 1
R88 1
R89 1
R90 0
D90 =SUM(D14:D89) @calc @amount
L90 =SUM(L14:L89) @calc @amount

page 2
linecolumns T U
endrow 95
columns B 30, C 8, D-E 12, J 30, K 8, L-M 12
# Column B, J: descriptions; C, K: codes; D, L: current year; E, M: prior year;
# O: the line-in-use flag (1 from row 14 to 89, 0 in row 90).
B14:B89 input
C14:C89 input @code-text
D14:E89 input @amount
J14:J89 input
K14:K89 input @code-text
L14:M89 input @amount
O14 1
O15 1
O16 1
O17 1
O18 1
O19 1
O20 1
O21 1
O22 1
O23 1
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
D90 =SUM(D14:D89) @calc @amount
L90 =SUM(L14:L89) @calc @amount

page 3
linecolumns T U
endrow 95
columns B 30, C 8, D-E 12, J 30, K 8, L-M 12
# Column B, J: descriptions; C, K: codes; D, L: current year; E, M: prior year;
# R: the line-in-use flag (1 from row 14 to 89, 0 in row 90).
B14:B89 input
C14:C89 input @code-text
D14:E89 input @amount
J14:J89 input
K14:K89 input @code-text
L14:M89 input @amount
R14 1
R15 1
R16 1
R17 1
R18 1
R19 1
R20 1
R21 1
R22 1
R23 1
R24 1
R25 1
R26 1
R27 1
R28 1
R29 1
R30 1
R31 1
R32 1
R33 1
R34 1
R35 1
R36 1
R37 1
R38 1
R39 1
R40 1
R41 1
R42 1
R43 1
R44 1
R45 1
R46 1
R47 1
R48 1
R49 1
R50 1
R51 1
R52 1
R53 1
R54 1
R55 1
R56 1
R57 1
R58 1
R59 1
R60 1
R61 1
R62 1
R63 1
R64 1
R65 1
R66 1
R67 1
R68 1
R69 1
R70 1
R71 1
R72 1
R73 1
R74 1
R75 1
R76 1
R77 1
R78 1
R79 1
R80 1
R81 1
R82 1
R83 1
R84 1
R85 1
R86 1
R87 1
R88 1
R89 1
R90 0
D90 =SUM(D14:D89) @calc @amount
L90 =SUM(L14:L89) @calc @amount

