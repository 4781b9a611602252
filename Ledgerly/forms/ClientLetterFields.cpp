#include "Ledgerly/forms/ClientLetterFields.h"

#include "Ledgerly/forms/TextNumberDateHelpers.h"
#include "Sundry/NumberHelpers.h"
#include "T2Data/ContractCells.h"

namespace {

// The fields worked out at build time, by their place in the table.
enum LetterField {
    kFieldFileDueDate = 9,
    kFieldPayDueDate = 10,
    kFieldSubmitted = 17,
    kFieldSubmittedContinued = 18,
    kFieldRefundOrBalanceWord = 20,
    kFieldProvincialPayable = 23,
};

const char* const kLetterFieldNames[] = {
    "Date",
    "Client Business No",
    "Client Business Name",
    "Client Sign First Name",
    "Client Sign Last Name",
    "Client Address",
    "Client City",
    "Client Province",
    "Client Postal",
    "File DueDate",
    "Pay DueDate",
    "Preparer Business Name",
    "Preparer Business Address",
    "Preparer Business City",
    "Preparer Province",
    "Preparer Postal",
    "Year End",
    "Submitted Electronically",
    "Submitted Electronically Continued",
    "Instalments",
    "Refund or Balance owing",
    "Refund/Balance owing",
    "Total Payable",
    "Provincial Payable",
    "Federal Payable",
};
constexpr int kLetterFieldCount = static_cast<int>(std::size(kLetterFieldNames));

CString BracedField(const CString& name) {
    return "{" + name + "}";
}

} // namespace

const CStringArray& ClientLetterFieldNames() {
    static const CStringArray names = [] {
        CStringArray list;
        for (const char* name : kLetterFieldNames)
            list.Add(name);
        return list;
    }();
    return names;
}

CStringArray ClientLetterFormulas(const LetterSheetNamer& sheetOf) {
    auto at = [&](const cells::Address& cell) { return sheetOf(cell) + "!" + cell.a1; };
    // An amount of the return as a whole number without sign, "1,234".
    auto amount = [&](const cells::Address& cell) {
        return "TEXT(ROUND(ABS(" + at(cell) + "),0),\"#,##0\")";
    };
    // A first part joined to a second one when the second is filled.
    auto joined = [&](const cells::Address& first, const cells::Address& second) {
        return at(first) + " & IF(" + at(second) + "<>\"\",\" \" & " + at(second) + ",\"\")";
    };
    const CString submitted = "IF(" + at(cells::SummaryConfirmationNumber) + "<>\"\",";
    const CString formulas[kLetterFieldCount] = {
        "TEXT(NOW(),\"mmmm dd, yyyy\")",
        at(cells::RefBusinessNumber),
        at(cells::RefBusinessName),
        at(cells::T2SignerFirstName),
        at(cells::T2SignerLastName),
        joined(cells::T2HeadOfficeAddress1, cells::T2HeadOfficeAddress2),
        at(cells::T2HeadOfficeCity),
        at(cells::T2HeadOfficeProvince),
        at(cells::T2HeadOfficePostal),
        "",
        "",
        at(cells::RefEfileBusinessName),
        joined(cells::RefEfileAddress, cells::RefEfilePoBox),
        at(cells::RefEfileCity),
        at(cells::RefEfileProvince),
        at(cells::RefEfilePostalCode),
        "TEXT(" + at(cells::RefTaxYearEnd) + ",\"yyyy/mm/dd\")",
        submitted + "\"We have submitted the tax return for \"&" + at(cells::RefBusinessName) +
            ",\"\")",
        submitted +
            "\"electronically to the Canada Revenue Agency (CRA) by Corporation Internet "
            "Filing.\",\"\")",
        "IF(" + at(cells::RefTotalPayable) +
            "=0,\"You do not need to remit instalment payments in the coming year\",\"Refer to "
            "Instalments Worksheet if you need to remit instalment payments in the coming "
            "year\")",
        "",
        amount(cells::RefRefundOrBalance),
        amount(cells::RefTotalPayable),
        "",
        amount(cells::T2FederalPayable),
    };
    CStringArray list;
    for (const CString& formula : formulas)
        list.Add(formula);
    return list;
}

CString LetterDueDate(const COleDateTime& yearEnd, int months) {
    return AddMonths(yearEnd, months).Format("%b %d, %Y");
}

ClientLetterLine MergeClientLetterLine(CString line, const ClientLetterFacts& facts,
                                       const CStringArray& formulas) {
    ClientLetterLine merged;
    line.Replace("\"", "\"\"");
    line.Remove('\n');
    line.Remove('\r');
    const CStringArray& fields = ClientLetterFieldNames();
    if (!facts.submitted && (line == BracedField(fields[kFieldSubmitted]) ||
                             line == BracedField(fields[kFieldSubmittedContinued]))) {
        merged.dropped = true;
        return merged;
    }
    for (int i = 0; i < kLetterFieldCount && !line.IsEmpty(); ++i) {
        const CString field = BracedField(fields[i]);
        if (line.Find(field) < 0)
            continue;
        switch (i) {
        case kFieldFileDueDate:
            line.Replace(field, LetterDueDate(facts.yearEnd, 6));
            break;
        case kFieldPayDueDate:
            line.Replace(field, LetterDueDate(facts.yearEnd, facts.payInThreeMonths ? 3 : 2));
            break;
        case kFieldProvincialPayable:
            line.Replace(field, sundry::FormatCurrency(facts.provincialAmount, true) +
                                    (facts.alberta ? " (AT1)" : ""));
            break;
        case kFieldRefundOrBalanceWord:
            line.Replace(field, facts.refundOrBalance < 0 ? "Refund" : "Balance owing");
            break;
        default:
            line.Replace(field, "\" & " + formulas[i] + " & \"");
            merged.formula = true;
            break;
        }
    }
    merged.text = merged.formula ? "\"" + line + "\"" : line;
    return merged;
}
