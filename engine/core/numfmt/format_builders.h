// The builders that complete a format template from the regional settings:
// each fills the template's "%s" slots with pieces of the currency, sign,
// date-order and AM/PM conventions. Templates carry a kind ("1:..."); one
// without ":" is used as it stands.
#pragma once

#include <string>

enum class FormatBuilder { None, Currency, SignedNumber, AccountingSymbol, Accounting, Date, Time };

struct FormatTemplate {
    int kind = 0;
    std::string body;
};

FormatTemplate ParseFormatTemplate(const std::string& text);
// The builder of a template kind (kinds 5 and 9 are date assemblies).
FormatBuilder BuilderOfKind(int kind);
// The final code of a template body under a builder.
std::string RunBuilder(FormatBuilder builder, const std::string& body);
// Template text (with its kind) to the final code.
std::string BuildFromTemplate(const std::string& text);
