tpl 1
form barcode
include styles

page 1 "Pictures"
A22 "2025.2"
K22 "HL31"
page 2 "Summary"
L49 "HL31"
