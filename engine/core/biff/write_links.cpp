// Links to other books and defined names: SUPBOOK, EXTERNNAME, EXTERNSHEET
// and NAME.
#include "engine/core/biff/formula_writer.h"
#include "engine/core/biff/globals_writer.h"
#include "engine/core/biff/record_ids.h"
#include "engine/core/biff/record_writer.h"
#include "engine/core/book/book.h"
#include "engine/core/book/ext_book.h"
#include "engine/core/book/name.h"
#include "engine/core/formula/formula_block.h"

namespace biffw {
namespace {

bool IsAsciiLetter(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

void WriteFormula(CWBRecordWriter& out, const CWBFileFormula& formula) {
    out.U16(static_cast<WORD>(formula.tokens.size()));
    out.Bytes(formula.tokens.data(), static_cast<int>(formula.tokens.size()));
    out.Bytes(formula.extra.data(), static_cast<int>(formula.extra.size()));
}

void WriteExternName(CWBRecordWriter& out, const CWBExtBook& book, const CWBExtName& name,
                     CWBView* view) {
    out.Begin(biff::kExternName);
    out.U16(name.GetFlags());
    out.U32(0);
    out.U8(static_cast<BYTE>(name.GetText().size()));
    out.String(name.GetText());
    const std::vector<BYTE>& formula = name.GetFormula();
    if (!formula.empty()) {
        WriteFormula(out, FormulaForFile(formula.data(), static_cast<int>(formula.size()), view));
    } else if (book.IsAddIn()) {
        out.U16(0);
    } else {
        static constexpr BYTE kRefError[] = {0x1C, 0x17}; // #REF!
        out.U16(sizeof kRefError);
        out.Bytes(kRefError, sizeof kRefError);
    }
}

void WriteSupBook(CWBRecordWriter& out, const CWBBook& owner, const CWBExtBook& book) {
    out.Begin(biff::kSupBook);
    if (book.IsOwnBook()) {
        out.U16(static_cast<WORD>(owner.GetSheetCount()));
        out.U8(0x01);
        out.U8(0x04);
    } else if (book.IsAddIn()) {
        out.U16(1);
        out.U8(0x01);
        out.U8(0x3A);
    } else {
        out.U16(static_cast<WORD>(book.GetSheetNameCount()));
        WriteCountedString(out, EncodeBookName(book.GetName()));
        for (int i = 0; i < book.GetSheetNameCount(); ++i) {
            const CWBExtSheetName* sheet = book.GetSheetName(i);
            WriteCountedString(out, sheet != nullptr ? sheet->GetName() : std::u16string());
        }
    }
}

WORD NameOption(WORD flags, bool native) {
    WORD option = static_cast<WORD>((flags & 0x003F) | (((flags >> 9) & 0x003F) << 6));
    if (native && (flags & 0x0080) != 0)
        option |= 0x8000;
    return option;
}
} // namespace

std::u16string EncodeBookName(const std::u16string& path) {
    std::u16string out(1, u'\x01');
    const size_t n = path.size();
    for (size_t i = 0; i < n;) {
        const char16_t c = path[i];
        const bool afterSeparator = i == 0 || path[i - 1] == u'\\' || path[i - 1] == u':';
        if (afterSeparator && path.compare(i, 3, u"..\\") == 0) {
            out += u'\x04';
            i += 3;
        } else if (path.compare(i, 2, u"\\\\") == 0) {
            out += u'\x01';
            out += u'@';
            i += 2;
        } else if (c == u'\\') {
            out += i == 0 ? u'\x02' : u'\x03';
            i += 1;
        } else if (IsAsciiLetter(c) && i + 1 < n && path[i + 1] == u':') {
            out += u'\x01';
            out += c;
            i += 2;
            if (i < n && path[i] == u'\\')
                ++i;
        } else {
            out += c;
            i += 1;
        }
    }
    return out;
}

void WriteLinks(CWBRecordWriter& out, CWBBook& book, CWBView* view) {
    for (int i = 0; i < book.GetExtBookTable().GetSize(); ++i) {
        const CWBExtBook* ext = book.GetExtBook(i);
        if (ext == nullptr)
            continue;
        WriteSupBook(out, book, *ext);
        for (int n = 0; n < ext->GetNameCount(); ++n)
            if (const CWBExtName* name = ext->GetName(n))
                WriteExternName(out, *ext, *name, view);
    }
    const int entries = book.GetExtSheetTable().GetSize();
    if (entries == 0)
        return;
    out.Begin(biff::kExternSheet);
    out.U16(static_cast<WORD>(entries));
    for (int i = 0; i < entries; ++i) {
        const CWBExtSheet* entry = book.GetExtSheet(i);
        const CWBExtSheet none(0, CWBExtSheet::kNewSheet, CWBExtSheet::kNewSheet);
        if (entry == nullptr)
            entry = &none;
        out.U16(static_cast<WORD>(entry->GetBook()));
        out.U16(static_cast<WORD>(entry->GetFirst()));
        out.U16(static_cast<WORD>(entry->GetLast()));
    }
}

void WriteNames(CWBRecordWriter& out, CWBBook& book, CWBView* view) {
    for (int i = 1; i <= book.GetNameCount(); ++i) {
        const CWBName* name = book.GetName(i);
        if (name == nullptr)
            continue;
        CWBFileFormula file;
        if (const CWBFormula* formula = name->GetFormula())
            file = FormulaForFile(formula->Tokens(), formula->length, view);
        const std::u16string& text = name->GetRawText();
        out.Begin(biff::kName);
        out.U16(NameOption(name->GetFlags(), out.IsNative()));
        out.U8(name->GetKeyboard());
        out.U8(static_cast<BYTE>(text.size()));
        out.U16(static_cast<WORD>(file.tokens.size()));
        out.U16(0);
        out.U16(name->GetScope());
        out.U32(0); // menu, description, help and status texts: none
        out.String(text);
        out.Bytes(file.tokens.data(), static_cast<int>(file.tokens.size()));
        out.Bytes(file.extra.data(), static_cast<int>(file.extra.size()));
    }
}

} // namespace biffw
