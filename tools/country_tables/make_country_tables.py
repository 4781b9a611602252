#!/usr/bin/python3
"""Writes Sundry/CountryTables.cpp: the "COUNTRIES" and "COUNTRYCODE" lists.

Run once by hand (the build never runs it, and the library never reads
iso-codes): /usr/bin/python3 tools/country_tables/make_country_tables.py
The codes and their order are fixed below, as the stored returns and the
filing know them. Names come from Debian's iso-codes where the lists use the
plain short name; every name the lists spell their own way is written out
here, word for word (odd spellings, trailing blanks and no-break spaces
included). The output is Windows-1252 text in C string literals.
"""
import json
import pathlib
import sys

ISO = "/usr/share/iso-codes/json/iso_3166-1.json"
OUT = pathlib.Path(__file__).resolve().parents[2] / "Sundry" / "CountryTables.cpp"
NBSP = "\u00a0"

# Canada and the United States first, then by name, then the special items.
COUNTRY_ORDER = """CA US AF AX AL DZ AS AD AO AI AQ AG AR AM AW AU AT AZ BS BH BD BB BY BE
BZ BJ BM BT BO BA BW BV BR IO BN BG BF BI KH CM KY CF TD CL CN CX CC CO KM CG CD CK CR HR
CU CY CZ DK DJ DM DO EC EG SV GQ ER ET FK FO FJ FI FR GF PF TF GA GM GE DE GH GI GR GL GD
GP GU GT GG GN GW GY HT HM HN HK HU IS IN ID IR IQ IE IM IL IT CI JM JP JE JO KZ KE KI KP
KR KW KG LA LV LB LS LR LY LI LT LU MO MK MG MW MY MV ML MT MH MQ MR MU YT MX FM MD MC MN
ME MS MA MZ MM NA NR NP NL AN NC NZ NI NE NG NU NF MP NO OM PK PW PS PA PG PY PE PH PN PL
PT PR QA EE RE RO RU RW BL KN LC MF VC WS SM ST SA SN RS SC SL SG SK SI SB SO ZA GS ES LK
SH PM SD SR SJ SZ SE CH SY TW TJ TZ TH TL TG TK TO TT TN TR TM TC TV UG UA AE GB UM UY UZ
VU VA VE VN VG VI WF EH YE ZM ZW XK X5 XX""".split()

COUNTRY_NAMES = {
    "CA": "Canada", "US": "United States", "AX": "Aland Islands",
    "BA": "Bosnia Herzegovina", "KH": "Cambodia / Kampuchea",
    "CD": "Congo, democratic republic", "CZ": "Czech Republic",
    "FK": "Falkland Islands ", "FO": "Fareo Islands",
    "TF": "French Southern and AntarcticTerritories", "GW": "Guinea Bissau",
    "HM": "Heard and Macdonald Islands", "CI": "Ivory Coast",
    "KP": "Korea, Democratic People's", "KR": "Korea, Republic of ",
    "KG": "Kyrgyzstan, Republic of", "LY": "Libyan Arab Jamahiriya",
    "MK": "Macedonia, former Yugoslav Repub", "NL": "Netherlands ",
    "AN": "Netherlands Antilles", "NC": "New Calendonia",
    "PS": "Palestinian Territory, occupied", "PN": "Pitcairn Island",
    "EE": "Republic Of Estonia", "BL": "Saint Barthélemy",
    "VC": "Saint Vincent & The Grenadin", "WS": "Samoa, Western",
    "GS": "South Georgia/Sth Sandwich isl", "SH": "St. Helena",
    "PM": "St. Pierre And Miquelon", "SJ": "Svalbard & Jan Mayen Islands",
    "SZ": "Swaziland", "TW": "Taiwan, Province Of China", "TR": "Turkey",
    "UM": "United States Islands Minor", "VA": "Vatican City State",
    "YE": "Yemen, Republic of", "XK": "Kosovo", "X5": "Stateless",
    "XX": "Other Country",
}

CODE_ORDER = """CAN USA AFG ALA ALB DZA ASM AND AGO AIA ATA ATG ARG ARM ABW AUS AUT AZE AZO BHS
BHR BGD BRB BLR BEL BLZ BEN BMU BTN BOL BES BIH BWA BVT BRA IOT BRN BGR BFA BDI KHM CMR CMP
CNP CPV CYM CAF TCD CHL CHN CXR CCK COL COM COG COD COK CRI CIV HRV CUB CUW CYP CZE DNK DJI
DMA DOM ECU EGY SLV GNQ ERI EST ETH FLK FRO FJI FIN FRA GUF PYF ATF GAB GMB GEO DEU GHA GIB
GRC GRL GRD GLP GUM GTM GGY GIN GNB GUY HTI HMD VAT HND HKG HUN ISL IND IDN IRN IRQ IRL IMN
ISR ITA JAM JPN JEY JOR KAZ KEN KIR PRK KOR KWT KGZ LAO LVA LBN LSO LBR LBY LIE LTU LUX MAC
MKD MDG MDR MWI MYS MDV MLI MLT MHL MTQ MRT MUS MYT MEX FSM MDA MCO MNG MNE MSR MAR MOZ MMR
NAM NRU NPL NLD NCL NZL NIC NER NGA NIU NFK GBR MNP NOR OMN PAK PLW PAN PNG PRY PER PHL PCN
POL PRT PRI QAT REU ROU RUS RWA BLM SHN KNA LCA MAF SPM VCT WSM SMR STP SAU SEN SRB SYC SLE
SGP SXM SVK SVN SLB SOM ZAF SGS SSD ESP LKA SDN SUR SJM SWZ SWE CHE SYR TWN TJK TZA THA TLS
TGO TKL TON TTO TUN TUR TKM TCA TUV UGA UKR ARE GBR UMI URY UZB VUT VEN VNM VGB VIR WLF PSE
ESH YEM ZMB ZWE 0X5 0XX""".split()


def the(name):
    """The ISO style's "(the)", after a no-break space as these rows have it."""
    return name + NBSP + "(the)"


CODE_NAMES = {
    "CAN": "Canada", "USA": "United States of America (the)",
    "AZO": "Azores", "BHS": "Bahamas (the)",
    "BOL": "Bolivia (Plurinational State of)",
    "IOT": the("British Indian Ocean Territory"),
    "BFA": "Burkina Faso (Upper Volta)", "KHM": "Cambodia (Kampuchea)",
    "CMP": "Campione", "CNP": "Canary Islands", "CPV": "Cabo Verde",
    "CYM": the("Cayman Islands"), "CAF": the("Central African Republic"),
    "CHN": "China (mainland)", "CXR": "Christmas Island (Australia)",
    "CCK": the("Cocos (Keeling) Islands"), "COM": the("Comoros"),
    "COG": the("Congo"),
    "COD": "Congo (the Democratic Republic of the) (formerly Zaire)",
    "COK": the("Cook Islands"), "CIV": "Côte d'Ivoire (Ivory Coast)",
    "CZE": the("Czech Republic"), "DOM": the("Dominican Republic"),
    "FLK": the("Falkland Islands") + " [Malvinas]",
    "FRO": the("Faroe Islands"), "ATF": the("French Southern Territories"),
    "GMB": the("Gambia"), "VAT": the("Holy See"),
    "IRN": "Iran (Islamic Republic of)",
    "PRK": "Korea (the Democratic People's Republic of) (North)",
    "KOR": "Korea (the Republic of) (South)",
    "LAO": the("Lao People's Democratic Republic"),
    "MKD": "Macedonia (the former Yugoslav Republic of)", "MDR": "Madeira",
    "MHL": the("Marshall Islands"), "FSM": "Micronesia (Federated States of)",
    "MDA": "Moldova (the" + NBSP + "Republic of)", "MMR": "Myanmar (Burma)",
    "NLD": the("Netherlands"), "NER": the("Niger"),
    "MNP": the("Northern Mariana Islands"), "PHL": the("Philippines"),
    "RUS": the("Russian Federation"), "SVK": "Slovakia (Slovak Republic)",
    "SDN": the("Sudan"), "SWZ": "Swaziland",
    "TWN": "Taiwan (Province of China)", "TUR": "Turkey",
    "TCA": the("Turks and Caicos Islands"), "ARE": "United Arab Emirates (the)",
    "UMI": the("United States Minor Outlying Islands"),
    "VUT": "Vanuatu (New Hebrides)", "VEN": "Venezuela (Bolivarian Republic of)",
    "VGB": "Virgin Islands (British)", "VIR": "Virgin Islands (U.S.)",
    "PSE": "West Bank and Gaza Strip", "0X5": "Stateless", "0XX": "Other Country",
}
# GBR has two rows: the first after Norfolk Island, the second after the
# United Arab Emirates.
GBR_NAMES = [
    "Northern Ireland and the United" + NBSP + "Kingdom of Great Britain",
    "United Kingdom of Great" + NBSP + "Britain and Northern" + NBSP + "Ireland (the)",
]


def iso_names():
    entries = json.load(open(ISO, encoding="utf-8"))["3166-1"]
    return ({e["alpha_2"]: e["name"] for e in entries},
            {e["alpha_3"]: e["name"] for e in entries})


def build():
    by2, by3 = iso_names()
    countries = [c + ": " + (COUNTRY_NAMES.get(c) or by2[c]) for c in COUNTRY_ORDER]
    codes, gbr = [], iter(GBR_NAMES)
    for c in CODE_ORDER:
        name = next(gbr) if c == "GBR" else (CODE_NAMES.get(c) or by3[c])
        codes.append(c + ": " + name)
    return countries, codes


def literal(text):
    """A C string literal of the Windows-1252 bytes; each escape ends its
    piece, so a following letter is never read as a further hex digit."""
    out, piece = [], ""
    for byte in text.encode("cp1252"):
        if 0x20 <= byte < 0x7F and byte not in (0x22, 0x5C):
            piece += chr(byte)
        else:
            out.append('"%s\\x%02X"' % (piece, byte))
            piece = ""
    if piece or not out:
        out.append('"%s"' % piece)
    return " ".join(out)


def table(name, rows):
    body = "".join("    %s,\n" % literal(r) for r in rows)
    return "const char* const %s[%d] = {\n%s};\n" % (name, len(rows), body)


def main():
    countries, codes = build()
    assert len(countries) == 248 and len(codes) == 256, (len(countries), len(codes))
    assert sum(r.count(NBSP) for r in codes) == 28
    text = ("// Generated by tools/country_tables/make_country_tables.py from the codes\n"
            "// and names written in it and Debian's iso-codes; change the script and run\n"
            "// it again rather than editing here. Windows-1252 text.\n"
            '#include "Sundry/internal/CountryTables.h"\n\n'
            "namespace sundry::internal {\n\n"
            + table("kCountries", countries) + "\n"
            + table("kCountryCodes", codes) + "\n"
            "}  // namespace sundry::internal\n")
    OUT.write_text(text, encoding="ascii")
    print("wrote", OUT, file=sys.stderr)


if __name__ == "__main__":
    main()
