tpl 1
form S100
include styles
# A GIFI form: an ordinary code and a total code on page 1.

page 1
linecolumns Z AA
C14 input @amount line 1001
C15 input @amount line 1002
C90 =SUM(C14:C89) @calc @amount line 1599
page 2
linecolumns Z AA
page 3
linecolumns Z AA
