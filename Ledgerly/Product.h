// The product the program is: the names and numbers that every part of the
// program shows, stores and compares. Written once here.
#pragma once

namespace product {

// The tax-year version: the program calls itself "2025.2".
inline constexpr const char* kVersionText = "2025.2";
// The program's own version (build number), compared by the update check.
inline constexpr const char* kBuildNumber = "30.1.0.1128";
inline constexpr const char* kProductName = "Harbinlow";
// Titles begin with this, the version follows.
inline constexpr const char* kTitlePrefix = "Harbinlow T2 ";
// The taxation year the edition files for, and the first and last day of
// the taxation periods it supports.
inline constexpr int kTaxYear = 2025;
struct Day {
    int year, month, day;
};
inline constexpr Day kPeriodStart{2023, 1, 1};
inline constexpr Day kPeriodEnd{2026, 5, 31};
// The code printed on the pages of a paper return.
inline constexpr const char* kPrintedPageCode = "HL31";

// The maker's name under the user's registry key, and its folder in the
// user's application data (client list, submission histories, templates).
inline constexpr const char* kRegistryCompany = "Brimwell";
inline constexpr const char* kMakerFolderName = "BRIMWELL";

} // namespace product
