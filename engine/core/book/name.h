// CWBName: one defined name of a book. Its text is UTF-16; a built-in name
// (Print_Area, Print_Titles, ...) keeps one character, its code. The
// definition is a formula compiled in relative mode, so one name can serve
// every cell it is used from.
#pragma once

#include "engine/core/framework/errors.h"
#include "engine/core/model/fmla_cell.h"
#include "engine/core/model/ranges.h"
#include "engine/core/model/table_element.h"
#include "platform/types.h"

#include <string>
#include <vector>

class CWBBook;
class CWBSheet;
class CWBView;

// Where a name's formula is compiled from: the sheet and the base cell
// that relative references count from.
struct CWBNameContext {
    CWBSheet* sheet = nullptr;
    LONG row = 0;
    LONG col = 0;
};

class CWBName : public CWBTableElement {
public:
    enum Flags : WORD {
        kFileOptions = 0x003F, // the file format's name options
        kBuiltin = 0x0020,
        kEvaluating = 0x0040, // guard against a name using itself
        kChanged = 0x0100,    // the definition changed since the last recalculation
        kCarried = 0x8000,
        kRedefined = 0x000E, // set when a name is defined again
        // Flags a copy into another book takes along.
        kCopiedFlags = 0x003F | 0x0080 | 0x7E00,
        // Flags that do not make two names different.
        kTransientFlags = kEvaluating | kChanged | kCarried,
    };
    enum BuiltinCode : BYTE {
        kConsolidateArea = 0,
        kAutoOpen = 1,
        kAutoClose = 2,
        kExtract = 3,
        kDatabase = 4,
        kCriteria = 5,
        kPrintArea = 6,
        kPrintTitles = 7,
        kRecorder = 8,
        kDataForm = 9,
        kAutoActivate = 10,
        kAutoDeactivate = 11,
        kSheetTitle = 12,
    };
    static constexpr int kBuiltinCount = 13;
    static constexpr int kMaxTextLength = 255;

    CWBName();
    ~CWBName() override;

    // The text of a built-in code; "UnsupportedBuiltinName" past the table.
    static const char16_t* BuiltinText(int code);
    // The code of a built-in name's text (any case); -1 when none.
    static int BuiltinCodeOf(const std::u16string& text);
    // Whether text may name a new name: not an A1 reference; first a
    // letter, "_" or "\"; then letters, digits, "_", ".", "?" or "\".
    static bool IsValidName(const std::u16string& text);

    WORD GetFlags() const { return m_flags; }
    void SetFlags(WORD flags) { m_flags |= flags; }
    void ClearFlags(WORD flags) { m_flags &= static_cast<WORD>(~flags); }
    void SetAllFlags(WORD flags) { m_flags = flags; }
    BYTE GetKeyboard() const { return m_keyboard; }
    void SetKeyboard(BYTE key) { m_keyboard = key; }
    BYTE GetTextLength() const { return m_length; }
    // 0: the whole book; n: sheet n - 1.
    WORD GetScope() const { return m_scope; }
    void SetScope(WORD scope) { m_scope = scope; }
    bool IsBuiltin() const { return (m_flags & kBuiltin) != 0; }
    // The built-in code (the one character a built-in name holds).
    int GetBuiltinCode() const;
    bool IsChanged() const { return (m_flags & kChanged) != 0; }

    // The stored text (a built-in name: its code).
    const std::u16string& GetRawText() const { return m_text; }
    // The name as shown: a built-in name's text for its code.
    std::u16string GetNameW() const;
    // The same as engine text.
    std::string GetNameText() const;
    // Case-insensitive equality with the name as shown.
    bool EqualsText(const std::u16string& text) const;
    // A built-in name's text (any case) makes the name built-in.
    void SetText(const std::u16string& text);
    // The stored text as a file gives it, flag 0x0020 deciding built-in.
    void SetRawText(const std::u16string& text);

    // The definition; null when the name is undefined.
    const CWBFormula* GetFormula() const { return m_formula; }
    CWBFormula* GetFormula() { return m_formula; }
    // Takes ownership of formula (null removes it); marks the name changed.
    void SetFormulaBlock(CWBFormula* formula);
    // Compiles text in relative mode from the base cell of sheet; an
    // empty or null text removes the formula. 0 or the parser's error.
    WBError SetFormula(CWBBook& book, CWBSheet* sheet, LONG baseRow, LONG baseCol, const char* text,
                       bool english);
    // The definition as formula text relative to the base cell.
    std::string GetFormulaText(CWBBook& book, CWBSheet* sheet, LONG baseRow, LONG baseCol,
                               bool english) const;
    // The same relative to the view's active cell, as UTF-16.
    std::u16string GetFormulaTextW(CWBView& view, bool english) const;
    // The rectangles on sheet that the name's value refers to; nothing
    // when it is no reference there (a built-in print range holding #REF!
    // means none). False when nothing was found.
    bool GetAreas(CWBBook& book, CWBSheet& sheet, std::vector<CWBRange>& areas) const;

    // A copy of source from another book into target: flags, keyboard byte,
    // scope (the target's sheet of the same name, else global) and text,
    // made unique in that scope ("_2", "_3", ... fitting 255 characters).
    // The formula is the caller's to translate (SetFormulaBlock).
    void AssignFromBook(const CWBName& source, const CWBBook& sourceBook, const CWBBook& target);

    // Table element.
    void Clear() override;
    CWBTableElement* Clone() const override;
    void Assign(const CWBTableElement& other) override;
    int Compare(const CWBTableElement& other) const override;
    bool IsEmpty() const override { return false; }

private:
    void FreeFormula();

    WORD m_flags = kChanged;
    BYTE m_keyboard = 0;
    BYTE m_length = 0;
    WORD m_scope = 0;
    std::u16string m_text;
    CWBFormula* m_formula = nullptr;
};

// The text that is free in target's scope for a copy of text: text
// itself when free, else with "_2", "_3", ... replacing a numbered end or
// appended, the base shortened so the whole stays within 255 characters.
std::u16string UniqueNameText(const CWBBook& target, const std::u16string& text, WORD scope);

// Name texts between engine text and UTF-16.
std::u16string NameTextFromEngine(const char* text);
std::string NameTextToEngine(const std::u16string& text);
