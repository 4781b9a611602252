tpl 1
form barcode
include styles

page 1 "Pictures"
A22 "2025.2"
page 2 "Summary"
A1 "Summary"
