// The address record of the forms' address cells and the address dialog's
// rules: a record is 104 characters, each field padded with blanks on the
// right: line 1 (30), line 2 (30), city (30), province or state code (2),
// country code (2), postal code (10, blanks removed).
#pragma once

#include "platform/cstring.h"

struct AddressFields {
    CString line1, line2, city, province, country, postal;
};

// Splits a record, each field only while text remains; the lines, the
// codes and the postal code trimmed.
AddressFields SplitAddressRecord(const CString& record);
// The record of the fields, padded to their widths.
CString BuildAddressRecord(const AddressFields& fields);

// What the dialog holds when OK is pressed: the texts of the edits and the
// chosen items of the two lists (-1: none chosen).
struct AddressEntry {
    CString line1, line2, city;
    int provinceIndex = -1;
    int provinceCount = 0; // the last item is "Other"
    CString provinceItem;
    CString otherCode;
    int countryIndex = -1;
    CString countryItem;
    CString postal;
};

// Why the entry was refused: the message shown and the control focused.
struct AddressProblem {
    CString message;
    int control = 0;
};

// Checks the entry in the dialog's order; true with the record, or false
// with the first problem.
bool CheckAddressEntry(AddressEntry entry, CString* record, AddressProblem* problem);
