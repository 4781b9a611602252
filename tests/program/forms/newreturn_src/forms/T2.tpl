tpl 1
form T2
source "T2 (test): the tax year as the new return enters it, the jurisdiction, the taxes and the balance"
include styles
style code-text format "@"

page 1
linecolumns Z AA
R22 input @date
X22 input @date
O22 =R22 @calc @date
U22 =X22 @calc @date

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
K25 input @code-text line 750
O23 input @amount-cents
Y30 input @amount-cents line 760
Y31 input @amount-cents line 770
O55 input @amount-cents
