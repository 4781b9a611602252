tpl 1
form CLIENTLETTER
source "Client letter (test): the letter's page"
include styles
style code-text format "@"

page 1
linecolumns Z AA
columns B 60
L3 input @code-text
