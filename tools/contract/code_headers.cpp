#include "tools/contract/code_headers.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <string_view>

namespace cell_contract {
namespace {

// The keywords a contract name or a form code could spell.
constexpr std::string_view kKeywords[] = {
    "alignas",   "alignof",      "and",       "and_eq",      "asm",          "auto",
    "bitand",    "bitor",        "bool",      "break",       "case",         "catch",
    "char",      "char8_t",      "char16_t",  "char32_t",    "class",        "compl",
    "concept",   "const",        "consteval", "constexpr",   "constinit",    "const_cast",
    "continue",  "co_await",     "co_return", "co_yield",    "decltype",     "default",
    "delete",    "do",           "double",    "dynamic_cast", "else",        "enum",
    "explicit",  "export",       "extern",    "false",       "float",        "for",
    "friend",    "goto",         "if",        "inline",      "int",          "long",
    "mutable",   "namespace",    "new",       "noexcept",    "not",          "not_eq",
    "nullptr",   "operator",     "or",        "or_eq",       "private",      "protected",
    "public",    "register",     "reinterpret_cast", "requires", "return",   "short",
    "signed",    "sizeof",       "static",    "static_assert", "static_cast", "struct",
    "switch",    "template",     "this",      "thread_local", "throw",       "true",
    "try",       "typedef",      "typeid",    "typename",    "union",        "unsigned",
    "using",     "virtual",      "void",      "volatile",    "wchar_t",      "while",
    "xor",       "xor_eq",       "final",     "override",    "import",       "module",
    "NULL"};

bool IsLetterOrUnderscore(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// The page as the generated constant carries it.
std::string PageConstant(const PageSpec& spec) {
    switch (spec.type) {
    case PageSpec::kNumber:
        return std::to_string(spec.number);
    case PageSpec::kAny:
        return "kAnyPage";
    case PageSpec::kLast:
        return "kLastPage";
    case PageSpec::kPictures:
        return "kPicturePages";
    case PageSpec::kForm:
    case PageSpec::kNone:
        break;
    }
    return "kNoPage";
}

std::string FormCodeTable(const tpl::Manifest& forms) {
    std::vector<const tpl::FormEntry*> byNumber;
    for (const tpl::FormEntry& form : forms.Forms())
        byNumber.push_back(&form);
    std::sort(byNumber.begin(), byNumber.end(),
              [](const tpl::FormEntry* a, const tpl::FormEntry* b) { return a->number < b->number; });
    std::string out =
        "// Generated from T2Data/src/forms.tsv by tools/contract (mkcodes); do not edit.\n"
        "// A constant per form, named by its code, and the table of form numbers\n"
        "// and code names in number order.\n"
        "#pragma once\n\n"
        "#include \"Sundry/FormKinds.h\"\n\n"
        "namespace forms {\n\n";
    for (const tpl::FormEntry* form : byNumber)
        out += "inline constexpr sundry::FORM_TYPE " + form->code + "{" +
               std::to_string(form->number) + "};\n";
    out += "\nstruct FormCode {\n    int number;\n    const char* code;\n};\n\n";
    out += "inline constexpr FormCode kFormCodes[] = {\n";
    for (const tpl::FormEntry* form : byNumber)
        out += "    {" + std::to_string(form->number) + ", " + Quote(form->code) + "},\n";
    out += "};\n\n";
    out += "inline constexpr int kHighestFormNumber = " +
           std::to_string(byNumber.empty() ? 0 : byNumber.back()->number) + ";\n\n";
    out += "} // namespace forms\n";
    return out;
}

struct Named {
    const ContractRow* row;
    std::string address;
};

} // namespace

bool IsIdentifier(const std::string& text) {
    if (text.empty() || !IsLetterOrUnderscore(text.front()))
        return false;
    if (!std::all_of(text.begin(), text.end(),
                     [](char c) { return IsLetterOrUnderscore(c) || (c >= '0' && c <= '9'); }))
        return false;
    return std::find(std::begin(kKeywords), std::end(kKeywords), text) == std::end(kKeywords);
}

bool MakeCodeHeaders(const tpl::Manifest& forms, const Contract& contract, CodeHeaders* headers,
                     std::vector<std::string>* errors) {
    const std::size_t before = errors->size();
    for (const tpl::FormEntry& form : forms.Forms())
        if (!IsIdentifier(form.code))
            errors->push_back("forms.tsv:" + std::to_string(form.line) + ": the code \"" +
                              form.code + "\" is no C++ identifier, so it names no constant");

    std::map<std::string, const ContractRow*> addressOfName; // name -> first row
    std::map<std::string, const ContractRow*> nameOfAddress; // address -> first named row
    std::vector<Named> named;
    for (const ContractRow& row : contract.Rows()) {
        auto fail = [&](const std::string& why) {
            errors->push_back("cell-contract.tsv:" + std::to_string(row.line) + ": " + row.id +
                              ": " + why);
        };
        const bool known = row.form == "Ref" || row.form == "barcode" ||
                           forms.Find(row.form) != nullptr;
        if (!known)
            fail("the form \"" + row.form + "\" is not in forms.tsv (nor Ref or barcode)");
        if (row.name.empty())
            continue;
        if (!IsIdentifier(row.name)) {
            fail("the name \"" + row.name + "\" is no C++ identifier");
            continue;
        }
        if (row.status == Status::kDropped) {
            fail("a dropped row names nothing the program uses, so it carries no name");
            continue;
        }
        if (row.place.type == Place::kLines) {
            fail("a line has no cell of its own to name");
            continue;
        }
        const std::string address = row.form + " page " + row.page + " " + row.cellOrLine;
        const auto byName = addressOfName.find(row.name);
        if (byName != addressOfName.end()) {
            const ContractRow& first = *byName->second;
            const std::string firstAddress =
                first.form + " page " + first.page + " " + first.cellOrLine;
            if (firstAddress != address) {
                fail("the name " + row.name + " names " + firstAddress + " on line " +
                     std::to_string(first.line) + " already");
                continue;
            }
        }
        const auto byAddress = nameOfAddress.find(address);
        if (byAddress != nameOfAddress.end() && byAddress->second->name != row.name) {
            fail("the place is named " + byAddress->second->name + " on line " +
                 std::to_string(byAddress->second->line) + " already");
            continue;
        }
        if (byName == addressOfName.end()) {
            addressOfName[row.name] = &row;
            nameOfAddress[address] = &row;
            named.push_back({&row, address});
        }
    }
    if (errors->size() != before)
        return false;

    headers->formCodeTable = FormCodeTable(forms);
    std::string& out = headers->contractCells;
    out = "// Generated from T2Data/src/contract/cell-contract.tsv by tools/contract\n"
          "// (mkcodes); do not edit. A constant per place of a template the\n"
          "// program's code names: the contract is the one place its coordinates are\n"
          "// written.\n"
          "#pragma once\n\n"
          "#include \"T2Data/FormCodeTable.h\"\n\n"
          "namespace cells {\n\n"
          "// The page of a place: 1-based, or one of these.\n"
          "inline constexpr int kNoPage = 0;        // a sheet of one page, or the form as a whole\n"
          "inline constexpr int kAnyPage = -1;      // any page of the form\n"
          "inline constexpr int kLastPage = -2;     // the bar-code template's summary page\n"
          "inline constexpr int kPicturePages = -3; // every bar-code page but the summary\n\n"
          "struct Address {\n"
          "    sundry::FORM_TYPE form; // -1 for the sheets that are no form's\n"
          "    const char* sheet;      // \"Ref\" or \"barcode\" for those, else null\n"
          "    int page;\n"
          "    const char* a1;         // as the contract writes it; \"-\" for a whole page\n"
          "    int firstRow, firstCol, lastRow, lastCol; // 1-based; 0 for a whole page\n"
          "};\n\n";
    for (const Named& entry : named) {
        const ContractRow& row = *entry.row;
        const tpl::FormEntry* form = forms.Find(row.form);
        const std::string formValue =
            form ? "forms::" + form->code : std::string("sundry::FORM_TYPE{-1}");
        const std::string sheet = form ? "nullptr" : Quote(row.form);
        const Place& p = row.place;
        out += "// " + row.Describe() + "\n";
        out += "inline constexpr Address " + row.name + "{" + formValue + ", " + sheet + ", " +
               PageConstant(row.pageSpec) + ", " + Quote(row.cellOrLine) + ", " +
               std::to_string(p.row1) + ", " + std::to_string(p.col1) + ", " +
               std::to_string(p.row2) + ", " + std::to_string(p.col2) + "};\n";
    }
    out += "\n} // namespace cells\n";
    return true;
}

} // namespace cell_contract
