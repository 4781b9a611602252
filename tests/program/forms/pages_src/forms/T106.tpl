tpl 1
form T106
include styles
# Page 1 of an information return: the Canada flag is placed over it.
page 1
linecolumns Z AA
B5 input
