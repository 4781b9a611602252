tpl 1
form BALANCE
source "test: the balance sheet report's bands and totals"
include styles

page 1
linecolumns T U
endrow 200
columns B 4, C 40, K 14, O 14
# Bands: 9 to 100, 103 to 154, 157 to 191; the last row of each the
# remainder row. The totals add up the bands.
C9:C191 input
K9:K191 - @amount
O9:O191 - @amount
B101 "Total assets"
K101 =SUM(K9:K100) @calc @amount
O101 =SUM(O9:O100) @calc @amount
B155 "Total liabilities"
K155 =SUM(K103:K154) @calc @amount
O155 =SUM(O103:O154) @calc @amount
B192 "Total equity"
K192 =SUM(K157:K191) @calc @amount
O192 =SUM(O157:O191) @calc @amount
