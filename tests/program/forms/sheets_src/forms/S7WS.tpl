tpl 1
form S7WS
include styles
# Four pages: the pages after the first are copies of page 2.

page 1
A1 "first"
page 2
A1 "later"
page 3
A1 "unused"
page 4
A1 "unused"
