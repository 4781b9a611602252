tpl 1
form S8
include styles
# Two pages with a line each; copies of the form share their mapping.

page 1
linecolumns Z AA
B5 input @amount-cents line 100
B6 =B5+1 @calc @amount-cents
page 2
linecolumns Z AA
C7 input @amount-cents line 200
