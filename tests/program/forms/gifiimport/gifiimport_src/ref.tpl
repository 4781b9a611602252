tpl 1
form Ref
include styles
# "Ref" of the import tests: the corporation's name alone.

page 1 "Ref"
columns A 10, B 14
A2 "Name"
B2 input
