tpl 1
form S3
include styles
# Schedule 3's five pages for the import's tables.

page 1
linecolumns Z AA
page 2
linecolumns Z AA
page 3
linecolumns Z AA
page 4
linecolumns Z AA
page 5
linecolumns Z AA
