tpl 1
form S552
include styles
# Page 2: the code rows, whose descriptions go to column E.

page 1
linecolumns Z AA
page 2
linecolumns Z AA
B37:B44 input
E37:E44 input
