tpl 1
form T2
source "T2 (test): the cells and lines the client letter reads"
include styles
style code-text format "@"

page 1
linecolumns Z AA
C28 input @code-text
C29 input @code-text
C31 input @code-text
G31 input @code-text
G33 input @code-text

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
G10 input @code-text line 750
G12 input @amount-cents line 760
G14 input line 896

page 9
linecolumns Z AA
D77 input @code-text
I77 input @code-text
O23 input @amount-cents
