tpl 1
form T2
source "T2 (test): page areas, the tax year start, links and actions"
include styles
style code-text format "@"

# The tax year's first day.
page 1
linecolumns Z AA
O22 input @date
# The "R" header in column K and the "R" row marker in row 60: the form is
# A1:J59, and what lies below and right of it is hidden.
page 2
linecolumns K L
B5 input
endrow 60
B65 "below the form"
M70 "right of the form"
# No "R" header and no marker: every used column and one row more.
page 3
B5 input
E20 "last used"
# A green cell whose value is entered on S8 page 2 (the formula is applied
# when the page joins), and a green cell that reads a cell of its own page
# that reads S8 page 2; the "{" and "?&" rows.
page 4
linecolumns Z AA
D10 applied =S8_2!C7
D11 applied =D10
row 12 r "{,S60!B12"
B12 "to S60 B12" @action
D12 "to S60 B12" @action
row 13 r "{C,S60"
C13 "to S60" @action
D13 "nowhere" @action
row 14 r "?&B-C,E"
B14 "address" @action
C14 "address" @action
E14 input
row 15 r "{,S8_2!C7;S53!U52"
D15 "choose" @action
D16 "plain"
row 17 r "{,T2005!B5"
D17 "not offered" @action
page 5
linecolumns Z AA
page 6
linecolumns Z AA
page 7
linecolumns Z AA
page 8
linecolumns Z AA
# The province of the return (line 750), which AT1 page 2 reads.
G10 input @code-text line 750
# The province's schedule (M28) and the options (O69:Q69).
page 9
linecolumns Z AA
M28 "schedule" @action
O69 "options" @action
P69 "options" @action
Q69 "options" @action
