// The library-wide date name tables that the date recogniser and the
// formatter read. They refer to the names held by the regional settings
// and are filled by the date-names step of the start-up list; entry 0 of
// each month and day table stays empty. Eras come from three engine
// strings; the delivered ones define none.
#pragma once

#include "platform/types.h"

struct DateNameTables {
    const char* monthNames[13] = {};
    const char* monthAbbr[13] = {};
    const char* dayNames[8] = {}; // 1 Sunday
    const char* dayAbbr[8] = {};
    const char* dayNames2[8] = {};
    const char* dayAbbr2[8] = {};
    // In order: the regional AM marker, "AM", "A", the regional PM marker,
    // "PM", "P". Designator i pairs with i + 3.
    char designators[6][32] = {};
};

const DateNameTables& DateNames();

// The start-up step: points the tables at the regional names, reads the
// era strings and copies the designators. Answers true.
bool InitDateNames();

// Index of the era that contains the date, or -1.
int FindEra(int year, int month, int day);
// Year within the era; year mod 100 outside every era.
int EraYear(int year, int month, int day);
const char* EraName(int year, int month, int day);      // "" for none
const char* EraShortName(int year, int month, int day); // "" for none

// A name text never null: "" for an entry that is not set.
inline const char* NameOrEmpty(const char* name) {
    return name != nullptr ? name : "";
}
