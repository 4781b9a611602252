tpl 1
form S125
include styles
# The income statement's three pages for the import.

page 1
linecolumns R S
C24 8000
page 2
linecolumns R S
page 3
linecolumns R S
