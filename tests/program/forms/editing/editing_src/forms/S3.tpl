tpl 1
form S3
include styles
# Lines 330 and 335 on page 2, whose note asks for them.
page 1
B5 input
page 2
linecolumns H I
B10 input @amount line 330
B11 input @amount line 335
