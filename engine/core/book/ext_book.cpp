#include "engine/core/book/ext_book.h"

#include "engine/core/book/book.h"
#include "engine/core/book/name.h"
#include "engine/core/book/sheet.h"
#include "engine/core/framework/str_ops.h"

namespace {
// Case-insensitive, in the engine's code page.
int CompareTexts(const std::u16string& a, const std::u16string& b) {
    return StrOps().CompareNoCase(NameTextToEngine(a).c_str(), NameTextToEngine(b).c_str());
}

int CompareTexts(const std::u16string& a, std::string_view b) {
    return StrOps().CompareNoCase(NameTextToEngine(a).c_str(), std::string(b).c_str());
}
} // namespace

void CWBExtSheetName::Assign(const CWBTableElement& other) {
    const auto& source = static_cast<const CWBExtSheetName&>(other);
    m_name = source.m_name;
    m_sheet = source.m_sheet;
}

int CWBExtSheetName::Compare(const CWBTableElement& other) const {
    return CompareTexts(m_name, static_cast<const CWBExtSheetName&>(other).m_name);
}

void CWBExtName::Assign(const CWBTableElement& other) {
    const auto& source = static_cast<const CWBExtName&>(other);
    m_flags = source.m_flags;
    m_text = source.m_text;
    m_resolved = source.m_resolved;
    m_formula = source.m_formula;
}

int CWBExtName::Compare(const CWBTableElement& other) const {
    return CompareTexts(m_text, static_cast<const CWBExtName&>(other).m_text);
}

void CWBExtBook::Assign(const CWBTableElement& other) {
    const auto& source = static_cast<const CWBExtBook&>(other);
    m_flags = source.m_flags;
    m_name = source.m_name;
    m_book = source.m_book;
    m_sheetNames.CopyFrom(source.m_sheetNames);
    m_names.CopyFrom(source.m_names);
}

int CWBExtBook::Compare(const CWBTableElement& other) const {
    const auto& book = static_cast<const CWBExtBook&>(other);
    if (m_flags != book.m_flags)
        return m_flags < book.m_flags ? -1 : 1;
    return CompareTexts(m_name, book.m_name);
}

void CWBExtBook::SetUpOwn(CWBBook* book, WORD flags) {
    m_book = book;
    m_flags = static_cast<WORD>(flags | kOwnBook);
    m_name = NameTextFromEngine(book->GetBookName().GetString());
}

CWBExtSheetName* CWBExtBook::GetSheetName(int index) const {
    if (index < 0 || index >= m_sheetNames.GetSize())
        return nullptr;
    return static_cast<CWBExtSheetName*>(m_sheetNames.Get(index));
}

int CWBExtBook::FindSheetName(std::string_view text) const {
    for (int i = 0; i < m_sheetNames.GetSize(); ++i)
        if (const CWBExtSheetName* entry = GetSheetName(i);
            entry != nullptr && CompareTexts(entry->GetName(), text) == 0)
            return i;
    return -1;
}

int CWBExtBook::FindOrAddSheetName(std::string_view text, int sheet) {
    int found = FindSheetName(text);
    if (found >= 0)
        return found;
    return m_sheetNames.AddUniqueOwned(new CWBExtSheetName(WidenEngineText(text), sheet));
}

int CWBExtBook::FindSheetIndex(int sheet) const {
    for (int i = 0; i < m_sheetNames.GetSize(); ++i)
        if (const CWBExtSheetName* entry = GetSheetName(i);
            entry != nullptr && entry->GetSheet() == sheet)
            return i;
    return -1;
}

int CWBExtBook::OpenSheetAt(int position) const {
    if (position < 0)
        return position;
    const CWBExtSheetName* name = GetSheetName(position);
    return name != nullptr ? name->GetSheet() : CWBExtSheet::kLostSheet;
}

CWBExtName* CWBExtBook::GetName(int index) const {
    if (index < 0 || index >= m_names.GetSize())
        return nullptr;
    return static_cast<CWBExtName*>(m_names.Get(index));
}

int CWBExtBook::FindName(std::string_view text) const {
    for (int i = 0; i < m_names.GetSize(); ++i)
        if (const CWBExtName* name = GetName(i);
            name != nullptr && CompareTexts(name->GetText(), text) == 0)
            return i;
    return -1;
}

int CWBExtBook::FindOrAddName(std::string_view text) {
    int found = FindName(text);
    if (found >= 0)
        return found;
    return m_names.AddUniqueOwned(new CWBExtName(WidenEngineText(text)));
}

void CWBExtBook::Relink(CWBBook* book) {
    m_book = book;
    if (book == nullptr)
        return;
    if (m_sheetNames.GetSize() == 0) {
        for (int i = 0; i < book->GetSheetCount(); ++i)
            m_sheetNames.AddUniqueOwned(
                new CWBExtSheetName(NameTextFromEngine(book->GetSheet(i)->GetName().c_str()), i));
        return;
    }
    for (int i = 0; i < m_sheetNames.GetSize(); ++i) {
        CWBExtSheetName* entry = GetSheetName(i);
        if (entry == nullptr)
            continue;
        CWBSheet* sheet = book->FindSheetByName(NameTextToEngine(entry->GetName()).c_str());
        entry->SetSheet(sheet != nullptr ? book->IndexOfSheet(sheet) : -1);
    }
}

void CWBExtSheet::Assign(const CWBTableElement& other) {
    const auto& source = static_cast<const CWBExtSheet&>(other);
    m_book = source.m_book;
    m_first = source.m_first;
    m_last = source.m_last;
}

int CWBExtSheet::Compare(const CWBTableElement& other) const {
    const auto& entry = static_cast<const CWBExtSheet&>(other);
    if (m_book != entry.m_book)
        return m_book < entry.m_book ? -1 : 1;
    if (m_first != entry.m_first)
        return m_first < entry.m_first ? -1 : 1;
    if (m_last != entry.m_last)
        return m_last < entry.m_last ? -1 : 1;
    return 0;
}
