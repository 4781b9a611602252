tpl 1
form INSTALMENT
include styles
# Page 1: T21 is a formula the carried instalment does not replace.

page 1
linecolumns AX AY
T21 =1+1 @calc @amount-cents
page 2
