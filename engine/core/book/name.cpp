#include "engine/core/book/name.h"

#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/book/wb_view.h"
#include "engine/core/calc/formula_service.h"
#include "engine/core/formula/formula_block.h"
#include "engine/core/framework/char_tables.h"
#include "engine/core/framework/conversions.h"
#include "engine/core/framework/wide_compare.h"
#include "engine/core/model/ref_text.h"
#include "engine/core/model/value.h"
#include "platform/nls.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {
constexpr const char16_t* kBuiltinTexts[CWBName::kBuiltinCount] = {
    u"Consolidate_Area", u"Auto_Open",       u"Auto_Close",   u"Extract",  u"Database",
    u"Criteria",         u"Print_Area",      u"Print_Titles", u"Recorder", u"Data_Form",
    u"Auto_Activate",    u"Auto_Deactivate", u"Sheet_Title",
};
constexpr const char16_t* kUnsupportedBuiltin = u"UnsupportedBuiltinName";

bool IsLetter(char16_t unit) {
    return IsWideCharType(unit, C1_ALPHA);
}
bool IsDigit(char16_t unit) {
    return unit >= u'0' && unit <= u'9';
}

// The whole text reads as one A1 cell reference.
bool ReadsAsCellRef(const std::u16string& text) {
    std::string narrow = NameTextToEngine(text);
    const char* pos = narrow.c_str();
    BYTE flags = 0;
    LONG row = 0;
    LONG col = 0;
    return ParseCellRef(pos, &flags, &row, &col) && *pos == '\0';
}

// The sheet of the target book that carries the name of the source's scope
// sheet, as a scope; 0 when none.
WORD MapScope(WORD scope, const CWBBook& sourceBook, const CWBBook& target) {
    if (scope == 0)
        return 0;
    CWBSheet* sheet = sourceBook.GetSheet(scope - 1);
    if (sheet == nullptr)
        return 0;
    CWBSheet* same = target.FindSheetByName(sheet->GetName().c_str());
    return same != nullptr ? static_cast<WORD>(target.IndexOfSheet(same) + 1) : 0;
}

// The name defined in exactly that scope.
bool TakenInScope(const CWBBook& book, const std::u16string& text, WORD scope) {
    int index = 0;
    CWBName* name = book.FindName(text, scope, &index);
    return name != nullptr && name->GetScope() == scope;
}
} // namespace

CWBName::CWBName() = default;

CWBName::~CWBName() {
    FreeFormula();
}

const char16_t* CWBName::BuiltinText(int code) {
    return code >= 0 && code < kBuiltinCount ? kBuiltinTexts[code] : kUnsupportedBuiltin;
}

int CWBName::BuiltinCodeOf(const std::u16string& text) {
    for (int code = 0; code < kBuiltinCount; ++code)
        if (WStrCompareNoCaseUnfolded(text.c_str(), kBuiltinTexts[code]) == 0)
            return code;
    return -1;
}

bool CWBName::IsValidName(const std::u16string& text) {
    if (text.empty() || text.size() > static_cast<std::size_t>(kMaxTextLength))
        return false;
    const char16_t first = text[0];
    if (!IsLetter(first) && first != u'_' && first != u'\\')
        return false;
    for (char16_t unit : text)
        if (!IsLetter(unit) && !IsDigit(unit) && unit != u'_' && unit != u'.' && unit != u'?' &&
            unit != u'\\')
            return false;
    return !ReadsAsCellRef(text);
}

int CWBName::GetBuiltinCode() const {
    return m_text.empty() ? -1 : static_cast<int>(m_text[0]);
}

std::u16string CWBName::GetNameW() const {
    return IsBuiltin() ? BuiltinText(GetBuiltinCode()) : m_text;
}

std::string CWBName::GetNameText() const {
    return NameTextToEngine(GetNameW());
}

bool CWBName::EqualsText(const std::u16string& text) const {
    return WStrCompareNoCaseUnfolded(GetNameW().c_str(), text.c_str()) == 0;
}

void CWBName::SetText(const std::u16string& text) {
    const int code = BuiltinCodeOf(text);
    if (code >= 0) {
        SetFlags(kBuiltin);
        m_text.assign(1, static_cast<char16_t>(code));
    } else {
        ClearFlags(kBuiltin);
        m_text = text.substr(0, kMaxTextLength);
    }
    m_length = static_cast<BYTE>(m_text.size());
}

void CWBName::SetRawText(const std::u16string& text) {
    m_text = text.substr(0, kMaxTextLength);
    m_length = static_cast<BYTE>(m_text.size());
}

void CWBName::FreeFormula() {
    if (m_formula != nullptr)
        ::FreeFormula(m_formula);
    m_formula = nullptr;
}

void CWBName::SetFormulaBlock(CWBFormula* formula) {
    if (formula != m_formula)
        FreeFormula();
    m_formula = formula;
    SetFlags(kChanged);
}

WBError CWBName::SetFormula(CWBBook& book, CWBSheet* sheet, LONG baseRow, LONG baseCol,
                            const char* text, bool english) {
    if (text == nullptr || *text == '\0') {
        SetFormulaBlock(nullptr);
        return WBERR_NONE;
    }
    std::vector<BYTE> tokens;
    BYTE flags = 0;
    const WBError error = CWBFormulaService({&book, sheet, baseRow, baseCol})
                              .Compile(text, CWBFormulaService::kOffsets, english, tokens, &flags);
    if (error != WBERR_NONE)
        return error;
    SetFormulaBlock(NewFormula(tokens.data(), static_cast<int>(tokens.size()), flags));
    return WBERR_NONE;
}

std::string CWBName::GetFormulaText(CWBBook& book, CWBSheet* sheet, LONG baseRow, LONG baseCol,
                                    bool english) const {
    if (m_formula == nullptr)
        return {};
    return CWBFormulaService({&book, sheet, baseRow, baseCol})
        .Text(m_formula->Tokens(), m_formula->length, english);
}

std::u16string CWBName::GetFormulaTextW(CWBView& view, bool english) const {
    if (view.GetBook() == nullptr)
        return {};
    const CWBCellPos active = view.GetActiveCell();
    std::string text =
        GetFormulaText(*view.GetBook(), view.GetSheet(), active.row, active.col, english);
    return NameTextFromEngine(text.c_str());
}

bool CWBName::GetAreas(CWBBook& book, CWBSheet& sheet, std::vector<CWBRange>& areas) const {
    if (m_formula == nullptr)
        return false;
    CWBValue result;
    CWBFormulaService({&book, &sheet})
        .Evaluate(m_formula->Tokens(), m_formula->length, result, true);
    const std::size_t before = areas.size();
    if (result.GetType() == WBV_AREA_3D) {
        const CWBArea3D area = result.GetArea3D();
        const int index = book.IndexOfSheet(&sheet);
        if (result.GetBook() == &book && area.sheet1 <= index && index <= area.sheet2)
            areas.push_back({area.row1, area.col1, area.row2, area.col2});
    } else {
        CWBSheet* refSheet = nullptr;
        int count = 0;
        const CWBRange* list = nullptr;
        CWBRange scratch;
        if (result.GetRefAreas(&refSheet, &count, &list, &scratch) && refSheet == &sheet)
            areas.insert(areas.end(), list, list + count);
    }
    return areas.size() > before;
}

void CWBName::AssignFromBook(const CWBName& source, const CWBBook& sourceBook,
                             const CWBBook& target) {
    m_flags = static_cast<WORD>((m_flags & ~kCopiedFlags) | (source.m_flags & kCopiedFlags));
    m_keyboard = source.m_keyboard;
    m_scope = MapScope(source.m_scope, sourceBook, target);
    if (source.IsBuiltin()) {
        m_text = source.m_text;
        m_length = source.m_length;
        return;
    }
    SetRawText(UniqueNameText(target, source.m_text, m_scope));
}

void CWBName::Clear() {
    FreeFormula();
    m_flags = kChanged;
    m_keyboard = 0;
    m_length = 0;
    m_scope = 0;
    m_text.clear();
}

CWBTableElement* CWBName::Clone() const {
    return new CWBName;
}

void CWBName::Assign(const CWBTableElement& other) {
    const auto& source = static_cast<const CWBName&>(other);
    if (&source == this)
        return;
    m_flags = source.m_flags;
    m_keyboard = source.m_keyboard;
    m_length = source.m_length;
    m_scope = source.m_scope;
    m_text = source.m_text;
    SetFormulaBlock(source.m_formula != nullptr ? CloneFormula(*source.m_formula) : nullptr);
}

int CWBName::Compare(const CWBTableElement& other) const {
    const auto& name = static_cast<const CWBName&>(other);
    if ((m_flags & ~kTransientFlags) != (name.m_flags & ~kTransientFlags))
        return 1;
    if (m_keyboard != name.m_keyboard || m_length != name.m_length)
        return 1;
    if (m_length != 0 && m_text != name.m_text)
        return 1;
    if ((m_formula == nullptr) != (name.m_formula == nullptr))
        return 1;
    if (m_formula != nullptr && !FormulaEquals(*m_formula, *name.m_formula))
        return 1;
    return 0;
}

std::u16string UniqueNameText(const CWBBook& target, const std::u16string& text, WORD scope) {
    if (!TakenInScope(target, text, scope))
        return text;
    std::u16string base = text;
    const std::size_t underscore = base.rfind(u'_');
    if (underscore != std::u16string::npos && underscore + 1 < base.size() &&
        std::all_of(base.begin() + static_cast<std::ptrdiff_t>(underscore) + 1, base.end(),
                    IsDigit))
        base.erase(underscore);
    for (int n = 2;; ++n) {
        const std::string suffixNarrow = "_" + std::to_string(n);
        const std::u16string suffix(suffixNarrow.begin(), suffixNarrow.end());
        const std::size_t room = static_cast<std::size_t>(CWBName::kMaxTextLength) - suffix.size();
        std::u16string candidate = base.substr(0, room) + suffix;
        if (!TakenInScope(target, candidate, scope))
            return candidate;
    }
}

std::u16string NameTextFromEngine(const char* text) {
    if (text == nullptr)
        text = "";
    std::vector<WCHAR> wide(std::strlen(text) + 1);
    ToWide(String::AnsiCodePage(), wide.data(), static_cast<int>(wide.size()), text);
    return wide.data();
}

std::string NameTextToEngine(const std::u16string& text) {
    std::vector<char> buffer(text.size() * 2 + 1);
    ToNarrow(String::AnsiCodePage(), buffer.data(), static_cast<int>(buffer.size()), text.c_str());
    return buffer.data();
}
