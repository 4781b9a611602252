tpl 1
form CLIENTLETTER
include styles
# The letter's page: a double click anywhere opens its own text.

page 1
columns A 6, B 60
B5 "Dear client"
