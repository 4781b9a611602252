tpl 1
form S72
include styles
# Page 2 is empty: its sheet is left as it was.

page 1
A1 1
page 2
page 3
A1 3
