tpl 1
# The styles every template shares: the look the program reads as meaning,
# and the number-format texts that choose the in-cell editor. Colours are
# COLORREF values (0x00BBGGRR), as the program tests them.

# An input cell: white fill, thin bottom border, unlocked.
style input fill=white borders=bottom:thin locked=no

# Font colours with a meaning.
style calc color=bgr:0xFF0000        # calculated line, typing refused
style calc-alt color=bgr:0xF96F2A    # calculated line, second shade
style link color=bgr:0x008000        # entered in another place
style link-alt color=bgr:0x808000    # entered in another place, second shade
style action color=bgr:0x800080      # the cell has an action

# Amounts and entry cells.
style amount format "#,##0"
style amount-cents format "#,##0.00"
style percent format "0.00%"
style entry format ";;;"

# Masks of the masked and date editors.
style date format "YYYY/MM/DD"
style month-day format "MM/DD"
style year-month format "YYYY/MM"
style time format "hh:mm"
style time-seconds format "hh:mm:ss"
style sin format "###-###-###"
style phone format "(###)###-####"
style bn format "######### RC####"
style postal format "L0L 0L0"

# Pick lists and code dialogs.
style list-provinces format "CELL_FORMAT_PROVINCES"
style list-provinces-abbr format "CELL_FORMAT_PROVINCES_ABBR"
style list-tax-jurisdiction format "CELL_FORMAT_PROVINCES_TAX_JURISDICTION"
style list-provinces-can-us format "CELL_FORMAT_PROVINCES_CAN_US"
style list-countries format "CELL_FORMAT_COUNTRIES"
style list-country-code format "CELL_FORMAT_COUNTRY_CODE"
style list-regulation format "CELL_FORMAT_REGULATION"
style list-assets format "CELL_FORMAT_ASSETS"
style list-liabilities format "CELL_FORMAT_LIBILITIES"
style list-equity format "CELL_FORMAT_EQUITY"
style list-retain format "CELL_FORMAT_RETAIN"
style list-revenue format "CELL_FORMAT_REVENUE"
style list-sales-cost format "CELL_FORMAT_SALESCOST"
style list-operating-exp format "CELL_FORMAT_OPERATINGEXP"
style list-farming-rev format "CELL_FORMAT_FARMINGREV"
style list-farming-exp format "CELL_FORMAT_FARMINGEXP"
style list-science-code format "CELL_FORMAT_SCIENCECODE"
style list-trade-code format "CELL_FORMAT_TRADE_CODE"
style list-refund-code format "CELL_FORMAT_REFUND_CODE"
style list-relationship-code format "CELL_FORMAT_RELATIONSHIP_CODE"
style list-association-code format "CELL_FORMAT_ASSOCIATION_CODE"
style list-shareholder-code format "CELL_FORMAT_SHAREHOLDER_CODE"
style list-plan-code format "CELL_FORMAT_PLAN_CODE"
style list-t4ps-filed-code format "CELL_FORMAT_T4PS_FILED_CODE"
style list-corp-code format "CELL_FORMAT_CORP_CODE"
style list-currency-code format "CELL_FORMAT_CURRENCY_CODE"
style list-currency-code-foreign format "CELL_FORMAT_CURRENCY_CODE_FOREIGN"
style list-naics-code format "CELL_FORMAT_NAICS_CODE"
style list-associated-corp format "CELL_FORMAT_ASSOCIATED_CORP"
style list-custom format "CELL_FORMAT_CUSTOM_COMBOBOX"
style list-custom-number format "CELL_FORMAT_CUSTOM_NUMBER_COMBOBOX"
style list-dependants format "CELL_FORMAT_DEPENDANTS"
style list-dependants-full format "CELL_FORMAT_DEPENDANTS_FULL_INFO"
style list-eri-codes format "71"
style list-foreign-affiliate format "ForeignAffiliate"
style list-payment-code format "PaymentCode"
style list-book-format format "BookFormat"
style list-book-classification format "BookClassification"
style list-country-code1 format "COUNTRYCODE1"
style list-cca format "CCA"
style list-assets-des format "AssetsDes"
style list-liabilities-des format "LibilitiesDes"
style list-equity-des format "EquityDes"
style list-retain-des format "RetainDes"
style list-revenue-des format "RevenueDes"
style list-sales-cost-des format "SalesCostDes"
style list-operating-exp-des format "OperatingExpDes"
style list-farming-rev-des format "FarmingRev"
style list-farming-exp-des format "FarmingExp"
style list-t1134-info-1 format "%80"
style list-t1134-info-2 format "%81"
style list-t1134-info-3 format "%82"
style dialog-industry-code format "IndustryCode"
style dialog-sic format "SIC"
