// CWBCellFormat: an entry of a book's cell-format table, the engine's form
// of an Excel XF: font, number format, cell rule and rule text by index
// into the book's tables, pattern and colours, alignment, borders, the
// flag words and the six group bits. Index 15 is the default format of
// cells, rows and columns. As a partial format it is a change: its group
// bits say which groups Merge takes.
#pragma once

#include "engine/core/formats/borders.h"
#include "engine/core/model/table_element.h"
#include "platform/types.h"

class CWBCellFormat : public CWBTableElement {
public:
    // Flags A.
    enum FlagsA : WORD {
        kMerged = 0x01,
        kLocked = 0x02,
        kHidden = 0x04,
        kStyle = 0x08,
        kLotusPrefix = 0x10
    };
    // Flags B: bits 0-11 the parent format, then wrap and three group bits.
    static constexpr WORD kParentMask = 0x0FFF;
    static constexpr WORD kNoParent = 0x0FFF;
    enum FlagsB : WORD {
        kWrap = 0x1000,
        kNumberGroupB = 0x2000,
        kFontGroupB = 0x4000,
        kAlignGroupB = 0x8000
    };
    // Flags C.
    enum FlagsC : WORD { kBorderGroupC = 0x01, kPatternGroupC = 0x02, kProtectionGroupC = 0x04 };
    // The six groups as one mask, for Set and the group accessors.
    enum Group : WORD {
        kNumberGroup = 0x01, // number format, cell rule, rule text
        kFontGroup = 0x02,
        kAlignGroup = 0x04, // alignments, rotation, wrap, merged
        kBorderGroup = 0x08,
        kPatternGroup = 0x10, // pattern and both colours
        kProtectionGroup = 0x20,
        kAllGroups = 0x3F,
    };
    static constexpr WORD kNoMark = 0x7FFF;

    CWBCellFormat() = default;

    // parent 0xFF stands for 0xFFF. Pattern 0 forces foreground 0 and
    // background 1, pattern 1 background 1. Borders are cleared and the
    // change mark unset.
    void Set(WORD font, WORD numFmt, bool locked, bool hidden, bool style, bool lotusPrefix,
             WORD parent, int hAlign, bool wrap, int vAlign, int rotation, bool merged, WORD groups,
             WORD pattern, WORD foreground, WORD background);
    // Takes the groups that the change marks, and marks them here; the
    // merged bit is only ever added.
    void Merge(const CWBCellFormat& change);

    WORD GetFont() const { return m_font; }
    void SetFont(WORD font) { m_font = font; }
    WORD GetNumFmt() const { return m_numFmt; }
    void SetNumFmt(WORD numFmt) { m_numFmt = numFmt; }
    WORD GetRule() const { return m_rule; }
    void SetRule(WORD rule) { m_rule = rule; }
    WORD GetRuleText() const { return m_ruleText; }
    void SetRuleText(WORD ruleText) { m_ruleText = ruleText; }

    WORD GetPattern() const { return m_pattern; }
    WORD GetForeground() const { return m_foreground; }
    WORD GetBackground() const { return m_background; }
    // With the normalisation of Set.
    void SetPattern(WORD pattern, WORD foreground, WORD background);

    int GetHAlign() const { return m_hAlign; }
    void SetHAlign(int align) { m_hAlign = align; }
    int GetVAlign() const { return m_vAlign; }
    void SetVAlign(int align) { m_vAlign = align; }
    int GetRotation() const { return m_rotation; }
    bool IsWrap() const { return (m_flagsB & kWrap) != 0; }
    void SetWrap(bool wrap) { SetBit(m_flagsB, kWrap, wrap); }
    bool IsMerged() const { return (m_flagsA & kMerged) != 0; }
    void SetMerged(bool merged) { SetBit(m_flagsA, kMerged, merged); }
    bool IsLocked() const { return (m_flagsA & kLocked) != 0; }
    void SetLocked(bool locked) { SetBit(m_flagsA, kLocked, locked); }
    bool IsHidden() const { return (m_flagsA & kHidden) != 0; }
    void SetHidden(bool hidden) { SetBit(m_flagsA, kHidden, hidden); }
    bool IsStyle() const { return (m_flagsA & kStyle) != 0; }
    WORD GetParent() const { return m_flagsB & kParentMask; }
    void SetParent(WORD parent) {
        m_flagsB = static_cast<WORD>((m_flagsB & ~kParentMask) | (parent & kParentMask));
    }
    WORD GetFlagsA() const { return m_flagsA; }
    WORD GetFlagsB() const { return m_flagsB; }
    WORD GetFlagsC() const { return m_flagsC; }

    WORD GetGroups() const;
    void AddGroups(WORD groups);
    void SetGroups(WORD groups);

    CWBBorders& Borders() { return m_borders; }
    const CWBBorders& Borders() const { return m_borders; }

    // The working word of a format-change operation (and the row-height
    // measuring's cache).
    WORD GetChangeMark() const { return m_changeMark; }
    void SetChangeMark(WORD mark) { m_changeMark = mark; }

    // Text may run on into the neighbour on that side.
    bool CanOverflowRight() const;
    bool CanOverflowLeft() const;

    CWBTableElement* Clone() const override { return new CWBCellFormat; }
    // Copies the record. During a copy between books the font, number
    // format, rule and rule text are found or added in the target's tables,
    // and an active merged-bit override replaces the merged bit.
    void Assign(const CWBTableElement& other) override;
    // 0 when equal. Within one book the four indexes compare; during a copy
    // between books (this record the target's, other the source's) the
    // records they name compare by content. The merged-bit override stands
    // in for other's merged bit.
    int Compare(const CWBTableElement& other) const override;

private:
    static void SetBit(WORD& word, WORD bit, bool on) {
        word = on ? static_cast<WORD>(word | bit) : static_cast<WORD>(word & ~bit);
    }
    bool SameReferences(const CWBCellFormat& other) const;

    WORD m_font = 0;
    WORD m_numFmt = 0;
    WORD m_rule = 0;
    WORD m_ruleText = 0;
    WORD m_pattern = 0;
    WORD m_foreground = 0;
    WORD m_background = 1;
    WORD m_changeMark = kNoMark;
    int m_hAlign = 0;
    int m_vAlign = 2;
    int m_rotation = 0;
    CWBBorders m_borders;
    WORD m_flagsA = kLocked | kStyle;
    WORD m_flagsB = kNoParent;
    WORD m_flagsC = 0;
};

// While a copy sets it (0 or 1), the merged bit of every format copied or
// compared as the source; -1 when none is active. Answers the previous.
int SetMergedBitOverride(int value);
int GetMergedBitOverride();
