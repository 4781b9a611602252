tpl 1
form S8
include styles
# Schedule 8's three pages; the table reaches column AM.

page 1
linecolumns AP AQ
page 2
linecolumns AP AQ
page 3
linecolumns AP AQ
