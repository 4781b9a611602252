tpl 1
form ASSOCIATED
include styles
# A10 counts the related corporations.
page 1
A10 1
B11 input
