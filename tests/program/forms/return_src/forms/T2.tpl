tpl 1
form T2
source "T2 (test): the jacket's business number, tax year, lines 040 and 300 and a hidden entry cell"
include styles
style code-text format "@"

page 1
linecolumns Z AA
G18 input @code-text
O22 input @date
U22 input @date
Y40 input @amount-cents line 040
R12 input @amount line 300
H30 input @entry

page 2
linecolumns Z AA
page 3
linecolumns Z AA
page 4
linecolumns Z AA
page 5
linecolumns Z AA
page 6
linecolumns Z AA
page 7
linecolumns Z AA
page 8
linecolumns Z AA
page 9
linecolumns Z AA
