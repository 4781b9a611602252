/*
 * Builds, merges, copies and compares the entries of the cell-format table. Two pieces of outside
 * state steer Assign and Compare: the merged-bit override held here, and the pair of books that
 * CopyTablesBetweenBooks reports during a copy. Both methods must treat that state alike, so that
 * a format compares equal to the entry that copying it would produce. The group bits lie spread
 * over two flag words and are translated to and from one mask.
 */
#include "engine/core/formats/cell_format.h"

#include "engine/core/formats/format_tables.h"
#include "engine/core/model/table.h"

namespace {
// Any negative value means no override. The value is shared by all formats, so whoever sets it
// must put the old one back.
int g_mergedOverride = -1;

// Two tables' entries compared as records; out-of-range or missing entries
// match only each other.
bool SameRecord(const CWBTable& a, int ia, const CWBTable& b, int ib) {
    const CWBTableElement* ra = ia < a.GetSize() ? a.Get(ia) : nullptr;
    const CWBTableElement* rb = ib < b.GetSize() ? b.Get(ib) : nullptr;
    // At least one is null here, so the pointers are equal only when both are.
    if (ra == nullptr || rb == nullptr)
        return ra == rb;
    return ra->Compare(*rb) == 0;
}

WORD MapInto(CWBTable& target, const CWBTable& source, WORD index) {
    return static_cast<WORD>(target.MapIndexFrom(source, index));
}
} // namespace

// Restoring the returned value afterwards lets one override nest inside another.
int SetMergedBitOverride(int value) {
    int previous = g_mergedOverride;
    g_mergedOverride = value;
    return previous;
}

int GetMergedBitOverride() {
    return g_mergedOverride;
}

// The cell rule and rule text are not among the arguments and keep their values.
void CWBCellFormat::Set(WORD font, WORD numFmt, bool locked, bool hidden, bool style,
                        bool lotusPrefix, WORD parent, int hAlign, bool wrap, int vAlign,
                        int rotation, bool merged, WORD groups, WORD pattern, WORD foreground,
                        WORD background) {
    m_font = font;
    m_numFmt = numFmt;
    m_flagsA = 0;
    SetMerged(merged);
    SetLocked(locked);
    SetHidden(hidden);
    SetBit(m_flagsA, kStyle, style);
    SetBit(m_flagsA, kLotusPrefix, lotusPrefix);
    // This overwrites the whole word, so wrap and the groups have to be set after it. Parent 0xFF
    // becomes 0xFFF, 0x10 stays 0x10, and bits above the low twelve are cut off.
    m_flagsB = parent == 0xFF ? kNoParent : static_cast<WORD>(parent & kParentMask);
    SetWrap(wrap);
    m_flagsC = 0;
    SetGroups(groups);
    m_hAlign = hAlign;
    m_vAlign = vAlign;
    m_rotation = rotation;
    SetPattern(pattern, foreground, background);
    m_borders.Clear();
    m_changeMark = kNoMark;
}

// Colours that the pattern does not use get fixed values, so that they cannot make two formats
// compare as different. Pattern 1 with colours 10 and 20 stores 10 and 1; pattern 0 stores 0 and
// 1.
void CWBCellFormat::SetPattern(WORD pattern, WORD foreground, WORD background) {
    m_pattern = pattern;
    m_foreground = pattern == 0 ? WORD{0} : foreground;
    m_background = pattern <= 1 ? WORD{1} : background;
}

// Flags B 0x6FFF holds the number and font bits and flags C 0x02 the pattern bit, which together
// give 0x01 + 0x02 + 0x10 = 0x13.
WORD CWBCellFormat::GetGroups() const {
    WORD groups = 0;
    if (m_flagsB & kNumberGroupB)
        groups |= kNumberGroup;
    if (m_flagsB & kFontGroupB)
        groups |= kFontGroup;
    if (m_flagsB & kAlignGroupB)
        groups |= kAlignGroup;
    if (m_flagsC & kBorderGroupC)
        groups |= kBorderGroup;
    if (m_flagsC & kPatternGroupC)
        groups |= kPatternGroup;
    if (m_flagsC & kProtectionGroupC)
        groups |= kProtectionGroup;
    return groups;
}

void CWBCellFormat::AddGroups(WORD groups) {
    if (groups & kNumberGroup)
        m_flagsB |= kNumberGroupB;
    if (groups & kFontGroup)
        m_flagsB |= kFontGroupB;
    if (groups & kAlignGroup)
        m_flagsB |= kAlignGroupB;
    if (groups & kBorderGroup)
        m_flagsC |= kBorderGroupC;
    if (groups & kPatternGroup)
        m_flagsC |= kPatternGroupC;
    if (groups & kProtectionGroup)
        m_flagsC |= kProtectionGroupC;
}

void CWBCellFormat::SetGroups(WORD groups) {
    // The masks clear only group bits, so the parent and wrap in flags B survive.
    m_flagsB &= static_cast<WORD>(~(kNumberGroupB | kFontGroupB | kAlignGroupB));
    m_flagsC &= static_cast<WORD>(~(kBorderGroupC | kPatternGroupC | kProtectionGroupC));
    AddGroups(groups);
}

// Whatever belongs to no group stays as it was: parent, style bit, Lotus prefix and change mark.
void CWBCellFormat::Merge(const CWBCellFormat& change) {
    WORD groups = change.GetGroups();
    if (groups & kNumberGroup) {
        m_numFmt = change.m_numFmt;
        m_rule = change.m_rule;
        m_ruleText = change.m_ruleText;
    }
    if (groups & kFontGroup)
        m_font = change.m_font;
    if (groups & kAlignGroup) {
        m_hAlign = change.m_hAlign;
        m_vAlign = change.m_vAlign;
        m_rotation = change.m_rotation;
        SetWrap(change.IsWrap());
        if (change.IsMerged())
            SetMerged(true);
    }
    if (groups & kBorderGroup)
        m_borders = change.m_borders;
    if (groups & kPatternGroup) {
        // These are copied as they stand, since the change already holds them normalised.
        m_pattern = change.m_pattern;
        m_foreground = change.m_foreground;
        m_background = change.m_background;
    }
    if (groups & kProtectionGroup) {
        SetLocked(change.IsLocked());
        SetHidden(change.IsHidden());
    }
    // Marks add up, so a format merged from several changes carries the groups of all of them.
    AddGroups(groups);
}

// Alignments 2 and 6 let text run on to both sides, 0 and 1 only to the right, and 3 only to the
// left. Wrapped text and other alignments stay within the cell.
bool CWBCellFormat::CanOverflowRight() const {
    return !IsWrap() && (m_hAlign == 0 || m_hAlign == 1 || m_hAlign == 2 || m_hAlign == 6);
}

bool CWBCellFormat::CanOverflowLeft() const {
    return !IsWrap() && (m_hAlign == 2 || m_hAlign == 3 || m_hAlign == 6);
}

// The cast is unchecked: other must be a CWBCellFormat. Assigning a format to itself changes
// nothing, not even the merged bit under an override.
void CWBCellFormat::Assign(const CWBTableElement& other) {
    const auto& format = static_cast<const CWBCellFormat&>(other);
    if (&format == this)
        return;
    m_font = format.m_font;
    m_numFmt = format.m_numFmt;
    m_rule = format.m_rule;
    m_ruleText = format.m_ruleText;
    m_pattern = format.m_pattern;
    m_foreground = format.m_foreground;
    m_background = format.m_background;
    m_changeMark = kNoMark; // a working word, not content
    m_hAlign = format.m_hAlign;
    m_vAlign = format.m_vAlign;
    m_rotation = format.m_rotation;
    m_borders = format.m_borders;
    m_flagsA = format.m_flagsA;
    m_flagsB = format.m_flagsB;
    m_flagsC = format.m_flagsC;
    // This has to follow the copy of the flags, which would undo it; it applies within one book
    // too.
    if (g_mergedOverride >= 0)
        SetMerged(g_mergedOverride != 0);
    CWBCopyTables books = CopyTablesBetweenBooks();
    if (!books.Active())
        return;
    // Up to here the four indexes are still the source book's. A font at 7 there whose record is
    // at 3 in the target becomes 3.
    m_font = MapInto(books.target->GetFontTable(), books.source->GetFontTable(), m_font);
    m_numFmt = MapInto(books.target->GetNumFmtTable(), books.source->GetNumFmtTable(), m_numFmt);
    m_rule = MapInto(books.target->GetCellRuleTable(), books.source->GetCellRuleTable(), m_rule);
    m_ruleText =
        MapInto(books.target->GetRuleTextTable(), books.source->GetRuleTextTable(), m_ruleText);
}

bool CWBCellFormat::SameReferences(const CWBCellFormat& other) const {
    CWBCopyTables books = CopyTablesBetweenBooks();
    if (!books.Active())
        return m_font == other.m_font && m_numFmt == other.m_numFmt && m_rule == other.m_rule &&
               m_ruleText == other.m_ruleText;
    CWBFormatTables& mine = *books.target;
    CWBFormatTables& theirs = *books.source;
    // The same index can name different records in two books, so the numbers say nothing here.
    // Unlike Assign, this only looks records up and adds none.
    return SameRecord(mine.GetFontTable(), m_font, theirs.GetFontTable(), other.m_font) &&
           SameRecord(mine.GetNumFmtTable(), m_numFmt, theirs.GetNumFmtTable(), other.m_numFmt) &&
           SameRecord(mine.GetCellRuleTable(), m_rule, theirs.GetCellRuleTable(), other.m_rule) &&
           SameRecord(mine.GetRuleTextTable(), m_ruleText, theirs.GetRuleTextTable(),
                      other.m_ruleText);
}

// The result says equal or not and gives no order, so it cannot serve for sorting. The change mark
// is left out.
int CWBCellFormat::Compare(const CWBTableElement& other) const {
    const auto& format = static_cast<const CWBCellFormat&>(other);
    // The override goes into a copy of the flags, so other stays unchanged and is judged by the
    // merged bit that Assign would store.
    WORD otherFlagsA = format.m_flagsA;
    if (g_mergedOverride >= 0)
        SetBit(otherFlagsA, kMerged, g_mergedOverride != 0);
    // SameReferences comes last, so the table lookups are made only when all the plain fields
    // agree.
    bool equal = m_flagsA == otherFlagsA && m_flagsB == format.m_flagsB &&
                 m_flagsC == format.m_flagsC && m_hAlign == format.m_hAlign &&
                 m_vAlign == format.m_vAlign && m_rotation == format.m_rotation &&
                 m_pattern == format.m_pattern && m_foreground == format.m_foreground &&
                 m_background == format.m_background && m_borders == format.m_borders &&
                 SameReferences(format);
    return equal ? 0 : 1;
}
