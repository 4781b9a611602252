tpl 1
form T2
source "T2 E (test)"
include styles
# Nine pages.

page 1
A1 "page 1"
page 2
A1 "page 2"
page 3
A1 "page 3"
page 4
A1 "page 4"
page 5
A1 "page 5"
page 6
A1 "page 6"
page 7
A1 "page 7"
page 8
A1 "page 8"
page 9
A1 "page 9"
