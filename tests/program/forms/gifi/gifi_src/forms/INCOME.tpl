tpl 1
form INCOME
source "test: the income statement report's bands and totals"
include styles

page 1
linecolumns T U
endrow 212
columns B 24, C 40, K 14, O 14
# Bands: 9 to 100, 103 to 191 (cost of sales heading in B102), 193 to 205
# and the net income on row 206.
C9:C191 input
B102:B191 input
B193:B205 input
K9:K206 - @amount
O9:O206 - @amount
B101 "Total revenue"
K101 =SUM(K9:K100) @calc @amount
O101 =SUM(O9:O100) @calc @amount
B192 "Total expenses"
K192 =SUM(K103:K191) @calc @amount
O192 =SUM(O103:O191) @calc @amount
B206 "Net income/loss"
B207 "Revenue less expenses"
K207 =K101-K192 @calc @amount
O207 =O101-O192 @calc @amount
