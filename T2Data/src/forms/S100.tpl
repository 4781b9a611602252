tpl 1
form S100
source "toy: walking skeleton of GIFI S100; placeholders, not the balance sheet"
include styles
style notes wrap valign=top
# A toy: the code bounds of the GIFI blocks (the lowest code in row 14 of
# a code column, the highest as text in row 90), one input row per block
# and the block totals. The GIFI content replaces it.

page 1
columns A 2, B 30, C 6, D-E 12, F-I 2, J 30, K 6, L-M 12
gridlines off
linecolumns T U
endrow 95
B10 "Assets"
J10 "Liabilities"
C14 1000
B15 "Cash and deposits"
C15 1001
D15 input @amount map "D,C"
B90 "Total assets"
C90 "2599"
D90 =SUM(D14:D89) @calc @amount line 2599
K14 2600
J15 "Amounts payable and accrued liabilities"
K15 2620
L15 input @amount map "L,K"
J90 "Total liabilities"
K90 "3499"
L90 =SUM(L14:L89) @calc @amount line 3499

page 2
columns A 2, B 30, C 6, D-E 12
gridlines off
linecolumns T U
endrow 95
B10 "Shareholder equity"
C14 3500
B15 "Preferred shares"
C15 3520
D15 input @amount map "D,C"
B90 "Total shareholder equity"
C90 "3620"
D90 =SUM(D14:D89) @calc @amount line 3620
B92 "Total liabilities and shareholder equity"
D92 =S100_1!L90+D90 @calc @amount line 3640

page 3
gridlines off
linecolumns T U
endrow 95
A1 "Page 3"

page 4
gridlines off
linecolumns T U
endrow 95
A1 "Page 4"

page 5
columns A 2, B 80
gridlines off
linecolumns T U
endrow 40
B5 "Notes to the financial statements"
B7 input @notes
