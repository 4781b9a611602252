// Formula texts of the engine and of LibreOffice made comparable: the
// editing checks against LibreOffice hold both sides to these forms.
#pragma once

#include <cctype>
#include <regex>
#include <string>

namespace formula_alike {

inline std::string Upper(std::string text) {
    for (char& ch : text)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text;
}

// LibreOffice's API form in the engine's: "$Sheet2.A1:$Sheet3.B2" is
// Sheet2:Sheet3!A1:B2, "$Main.A3:A10" Main!A3:A10, and a whole column
// "A:A" the rows of an Excel 97 sheet.
inline std::string FromOfficeApiForm(std::string text) {
    // Compiled once: the checks make thousands of texts alike.
    static const std::string sheet = R"(\$?('(?:[^']|'')+'|[A-Za-z0-9_]+)\.)";
    static const std::string cell = R"((\$?[A-Z]+\$?[0-9]*|\$?[A-Z]*\$?#REF!))";
    static const std::regex area(sheet + cell + ":" + sheet + cell);
    static const std::regex sheetDot(sheet + "(?=\\$?[A-Z#])");
    static const std::regex sameSheetTwice(R"(([A-Za-z0-9_']+):\1!)");
    static const std::regex wholeColumns(
        R"((^|[^A-Z0-9$_])(\$?[A-Z]{1,3}):(\$?[A-Z]{1,3})(?![A-Z0-9_(]))");
    text = std::regex_replace(text, area, "$1:$3!$2:$4");
    text = std::regex_replace(text, sheetDot, "$1!");
    text = std::regex_replace(text, sameSheetTwice, "$1!");
    return std::regex_replace(text, wholeColumns, "$1$2$$1:$3$$65536");
}

// Case, a leading "=", the separator (";" is ",") and every spelling of a
// lost reference made alike: a reference with a lost part (and its sheet
// part) is one "#REF!".
inline std::string AlikeFormulaText(std::string text) {
    static const std::regex lost("#REF!|!REF");
    static const std::regex lostInReference("[A-Z$0-9]*\x01[A-Z$0-9\x01]*");
    static const std::regex lostInArea("([A-Z$0-9]+:)?\x01(:[A-Z$0-9]+)?");
    static const std::regex lostAreas("\x01(:\x01)+");
    static const std::regex lostWithSheet(
        "('(?:[^']|'')+'|[A-Z0-9_]+)(:('(?:[^']|'')+'|[A-Z0-9_]+))?!\x01");
    static const std::regex lostMark("\x01");
    static const std::regex quotedSheet("'((?:[^']|'')+)'!");
    if (!text.empty() && text[0] == '=')
        text.erase(0, 1);
    text = Upper(text);
    for (char& ch : text)
        if (ch == ';')
            ch = ',';
    text = std::regex_replace(text, lost, "\x01");
    text = std::regex_replace(text, lostInReference, "\x01");
    text = std::regex_replace(text, lostInArea, "\x01");
    text = std::regex_replace(text, lostAreas, "\x01");
    text = std::regex_replace(text, lostWithSheet, "\x01");
    text = std::regex_replace(text, lostMark, "#REF!");
    // Sheet names without their quotes: 'A B'!A1 and 'A:B C'!A1 alike.
    return std::regex_replace(text, quotedSheet, "$1!");
}

} // namespace formula_alike
