tpl 1
form S6
include styles
# Schedule 6 with seven pages: the import's page 8 is missing, so its rows
# are dropped.

page 1
linecolumns X Y
page 2
linecolumns X Y
page 3
linecolumns X Y
page 4
linecolumns X Y
page 5
linecolumns X Y
page 6
linecolumns X Y
page 7
linecolumns X Y
