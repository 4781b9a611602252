tpl 1
form barcode
include styles
# The bar-coded return: the pictures go onto the first pages, the summary
# onto the last. The full layout comes with the bar-code print.

page 1 "Barcode 1"
A22 "2025.2"
page 2 "Summary"
A1 "Summary"
