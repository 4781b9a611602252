// CWBSheet: one worksheet of a book, 65,536 rows by 256 columns. Its own
// table holds one CWBRow per row (null: a row without cells); a row holds
// its cells by column. Beside the cells it keeps the row and column axes,
// its texts and headings, protection, merged areas, dirty ranges and, for
// the view and printing side, the drawing objects, window settings and
// page setup. Inside the engine the text getters return owned strings.
#pragma once

#include "engine/core/book/obj_list.h"
#include "engine/core/book/print_info.h"
#include "engine/core/book/sheet_dirty_ranges.h"
#include "engine/core/book/sheet_window.h"
#include "engine/core/book/text_table.h"
#include "engine/core/framework/errors.h"
#include "engine/core/model/ranges.h"
#include "engine/core/model/row.h"
#include "engine/core/model/rowcol_runs.h"
#include "engine/core/model/table.h"

#include <functional>
#include <string>
#include <vector>

class CWBBook;
class CWBCell;
class CWBCellFormat;
class CWBCellRule;
class CWBFormatChange;
struct CWBBorderChange;
class CWBNumFmt;
class CWBFormatRequest;
class CWBValue;
class CWBView;
class CWSFile;
class CWBDrawObj;
class TextReader;
class CWBRecordWriter;
class CWBSstWriter;

// A merged area: an entry of the sheet's merged-area table.
class CWBMergedArea : public CWBTableElement {
public:
    CWBMergedArea() = default;
    explicit CWBMergedArea(const CWBRange& range) : m_range(range) {}
    const CWBRange& GetRange() const { return m_range; }
    void SetRange(const CWBRange& range) { m_range = range; }
    CWBTableElement* Clone() const override { return new CWBMergedArea; }
    void Assign(const CWBTableElement& other) override {
        m_range = static_cast<const CWBMergedArea&>(other).m_range;
    }
    int Compare(const CWBTableElement& other) const override {
        return m_range == static_cast<const CWBMergedArea&>(other).m_range ? 0 : 1;
    }

private:
    CWBRange m_range;
};

// Searching along a range, as the lookup functions do.
enum WBFindMatch : int {
    kFindDescending = -1, // the largest value not below the search value
    kFindExact = 0,
    kFindAscending = 1, // the largest value not above the search value
    kFindWildcard = 2,  // texts with '?' and '*'
};
enum WBFindDirection : int { kFindDown = 0, kFindRight = 1, kFindByShape = 2 };

class CWBSheet : public CWBTableElement, public CWBTable {
public:
    enum SheetFlags : WORD { kProtected = 0x01 };
    static constexpr WORD kNoDefaultFormat = 0xFFFF;
    static constexpr int kMaxSheetText = 255;
    static constexpr int kMaxMergedAreas = 32'768;
    static constexpr int kMaxFormulaLength = 1'024;
    static constexpr WORD kMaxDrawObjects = 0xFFFF;

    CWBSheet(CWBBook* book, int index);
    ~CWBSheet() override;

    // Lifetime.
    void InitDefaults(bool ensureFormat);
    void EnsureDefaultFormat();
    void Clear() override;
    CWBTableElement* Clone() const override;
    bool IsEmpty() const override { return CWBTable::IsEmpty(); }
    void Compact() override;
    int MaxIndex() const override { return 0xFFFF; }

    CWBBook* GetBook() const { return m_book; }
    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    WORD GetFlags() const { return m_flags; }
    DWORD GetSheetState() const { return m_sheetState; }
    void SetSheetState(DWORD state) { m_sheetState = state; }
    WORD GetDefaultFormat(int slot) const { return m_defaultFormats[slot]; }

    // Cells and rows.
    CWBRow* GetRow(LONG row) const {
        return row >= 0 && row < GetSize() ? static_cast<CWBRow*>(Get(static_cast<int>(row)))
                                           : nullptr;
    }
    CWBCell* GetCell(LONG row, LONG col) const {
        const CWBRow* r = GetRow(row);
        return r != nullptr ? r->GetCell(static_cast<int>(col)) : nullptr;
    }
    LONG GetLastRow() const { return GetSize() - 1; }
    LONG GetFirstRow() const;
    CWBRow* GetRowCreate(LONG row);
    // The same for writing a cell at column col: a new row gets room for
    // as many cells as the row beside it holds, and a row that has no room
    // for col yet as many as the row beside it when that row reaches col.
    CWBRow* GetRowCreateForCell(LONG row, LONG col);
    void DeleteRow(LONG row);
    void DeleteRows(LONG first, LONG last);
    CWBCell* CreateCell(LONG row, LONG col);
    void FillCells(LONG row1, LONG col1, LONG row2, LONG col2, WORD format);
    // (-1, -1, -1, -1) when no row holds a cell.
    CWBRange GetUsedRange() const;

    // Reading values. With recalcFirst a formula cell makes the book
    // recalculate when it needs to before the read.
    double GetCellNumber(LONG row, LONG col, bool recalcFirst = false);
    bool GetCellBool(LONG row, LONG col, bool recalcFirst = false);
    bool GetNumberOnly(LONG row, LONG col, double* out, bool defaultZero, bool recalcFirst = false);
    void CopyCellValue(CWBValue& value, LONG row, LONG col, bool recalcFirst = false);
    std::string GetCellValueText(LONG row, LONG col, bool recalcFirst = false);
    std::string GetCellDisplayText(LONG row, LONG col, bool recalcFirst = false);
    std::string GetCellEditText(LONG row, LONG col, bool recalcFirst = false);
    // The formula of a formula cell (empty for any other): in the local form
    // the user edits and sees (the regional function names and list
    // separator), or else in the standard form (English names, ",").
    std::string GetCellFormulaText(LONG row, LONG col, bool localForm);

    // Writing values.
    // The cell at the position ready for a constant: a formula or a cell
    // awaiting refresh gives way to a value cell that keeps its format and
    // merge index; a new cell takes the empty position's format.
    CWBCell* GetCellForWrite(LONG row, LONG col);
    // An unparsed text; marks the cell dirty and the book modified.
    void SetCellText(LONG row, LONG col, const char* text);
    WBError SetCellFormula(LONG row, LONG col, const char* text, int flags);
    WBError EvalCellNow(LONG row, LONG col);
    void MarkDirty(const CWBCellPos& position);
    void MarkRangeDirty(const CWBRange& range);
    void TouchRange(LONG row1, LONG col1, LONG row2, LONG col2);
    CWBDirtyRanges& GetDirtyRanges() { return m_dirty; }

    // Formats of empty positions.
    const CWBCellFormat* GetRowColFormat(LONG row, LONG col, int slot);
    WORD GetEmptyCellFormatIndex(LONG row, LONG col);
    WORD MergeFormats(WORD rowIndex, WORD colIndex);
    bool HasOtherColumnFormat(WORD index) const;
    // The format record a cell or an empty position shows.
    const CWBCellFormat* GetCellFormatAt(LONG row, LONG col);
    // The cell rule that cell format `format` refers to; null when none.
    const CWBCellRule* RuleOfFormat(WORD format) const;
    bool HasRuleFormula(const CWBCell& cell) const;

    // Format changes on a cell range: 0, 2 for a bad range, 3 when a table
    // is full (what changed stays), 35 for merging the whole sheet. Whole
    // rows or columns go to ApplyFormatToRowCol. The field setters below
    // answer 59 for whole rows or columns.
    WBError ApplyFormatToRange(const CWBRange& range, const CWBFormatRequest& request);
    WBError SetRangeWrap(const CWBRange& range, bool wrap);
    // Then re-rounds the range's numbers to what the new format shows.
    WBError SetRangeNumberFormat(LONG row1, LONG col1, LONG row2, LONG col2, WORD index);
    WBError SetRangeCellRule(const CWBRange& range, WORD rule);
    // Whole rows, whole columns or the whole sheet (columns first); with
    // keepDefault rows and columns with the default format 15 keep it.
    WBError ApplyFormatToRowCol(const CWBRange& range, const CWBFormatRequest& request,
                                bool keepDefault);
    WBError SetRangeBorders(const CWBRange& range, const CWBBorderChange& change);
    WBError SetRowColBorders(const CWBRange& range, const CWBBorderChange& change,
                             bool keepDefault);
    // After inserting the rows (or columns) of `range`: their border sides
    // stay only where the lines before and after the insertion agree.
    WBError InheritBorders(const CWBRange& range, bool rows);

    // Clearing: kind 1 removes whole cells, 2 gives them format 15, any
    // other kind empties their contents. Kinds 1 and 2 give 53 when a
    // merged area crosses the range's edge, before anything changes.
    static constexpr int kClearWholeCells = 1;
    WBError ClearRange(LONG row1, LONG col1, LONG row2, LONG col2, bool rowsOnly, bool check,
                       int kind, bool resetRuns);

    // Rows and columns.
    CWBRowColInfo& GetRowInfo() { return m_rows; }
    CWBRowColInfo& GetColInfo() { return m_cols; }
    void SetRowAttributes(LONG row1, LONG row2, bool defaultSize, WORD size, bool automatic,
                          WORD format, SHORT merge, bool hidden, int level, bool collapsed);
    void SetColAttributes(LONG col1, LONG col2, bool defaultSize, WORD size, WORD format,
                          SHORT merge, bool hidden, int level, bool collapsed);
    WBError SetRowHeight(LONG row1, LONG row2, WORD height, bool automatic, bool useDefault);
    WBError SetColWidth(LONG col1, LONG col2, WORD width, bool useDefault);
    WBError SetRowHidden(LONG row1, LONG row2, bool hidden);
    WBError SetColHidden(LONG col1, LONG col2, bool hidden);
    void SetStandardWidth(WORD width);
    void SetRowAux(WORD value, bool repaint);
    void SetColAux(WORD value, bool repaint);
    void MarkRowsChanged(LONG row1, LONG row2);

    // Texts.
    const std::string& GetName() const { return m_name; }
    WBError SetName(const char* text, bool notify, bool relink);
    const std::string& GetSheetText() const { return m_sheetText; }
    WBError SetSheetText(const char* text);
    WBError SetRowHeading(LONG row, const char* text);
    WBError SetColHeading(LONG col, const char* text);
    std::string GetRowHeading(LONG row) const {
        return m_rowHeadings.GetEntryText(static_cast<int>(row));
    }
    std::string GetColHeading(LONG col) const {
        return m_colHeadings.GetEntryText(static_cast<int>(col));
    }
    // Moves the headings of rows (columns) first..last by `by`; the places
    // they leave lose their headings. Headings pushed off the end are lost.
    void ShiftRowHeadings(LONG first, LONG last, LONG by) {
        ShiftHeadings(m_rowHeadings, first, last, by, kWBMaxRow);
    }
    void ShiftColHeadings(LONG first, LONG last, LONG by) {
        ShiftHeadings(m_colHeadings, first, last, by, kWBMaxCol);
    }
    CWBTextTable& RowHeadings() { return m_rowHeadings; }
    CWBTextTable& ColHeadings() { return m_colHeadings; }

    // Protection.
    bool IsProtected() const { return (m_flags & kProtected) != 0; }
    void SetProtected(bool on);
    WBError CheckProtected(LONG row1, LONG col1, LONG row2, LONG col2);

    // Merged areas.
    CWBTable& MergedAreas() { return m_merged; }
    int GetMergedAreaCount() const { return m_merged.GetSize(); }
    CWBRange GetMergedArea(int index) const;
    // The merged area that holds the position when its format has the
    // merged bit: through the cell's merge index, else the row's or the
    // column's run, else the list. Otherwise false, and the cell itself.
    bool GetMergeArea(LONG row, LONG col, CWBRange* area);
    // The index of the listed area that holds the position, whatever its
    // format says (files from other programs leave an area's empty places
    // without cells); -1 for none.
    int MergedAreaHolding(LONG row, LONG col) const;

    // Page setup and print ranges.
    void SetLandscape(bool on);
    void GetPrintAreaRanges(std::vector<CWBRange>& list);
    void GetPrintTitles(std::vector<CWBRange>& list);
    void GetPrintArea(std::vector<CWBRange>& list);

    // Views of the sheet.
    CWBView* GetFirstView() const;
    CWBView* GetNextView(CWBView* view) const;
    void RefreshViews(bool resetLayout);
    void RefreshObjectViews();
    void NotifyViewsOfObject(CWBDrawObj* object, bool added, bool removed);
    void MarkViewsObjectsDirty();
    void InvalidateRows(LONG row1, LONG row2, bool withHeadings);
    void NotifyNameChanged();

    // Drawing objects, window settings and page setup (the view side's).
    CWBObjList& GetObjList() { return m_objects; }
    CWBSheetWindow& GetSheetWindow() { return m_window; }
    PrintInfo& GetPrintInfo() { return m_printInfo; }
    WBError CreateDrawObject(int type, CWBDrawObj** out);
    void BringObjectToFront(CWBDrawObj* object);
    void SendObjectToBack(CWBDrawObj* object);
    void DeleteDrawObject(CWBDrawObj* object);

    // Text and HTML exchange. Whole rows or columns shrink to what is
    // stored; file errors throw from the stream.
    void ExportText(const CWBRange& range, bool valuesOnly, CWSFile& stream, bool quoted);
    void ExportHtml(bool fragment, const CWBRange& range, bool dataOnly, CWSFile& stream);
    // The range's text in a new movable block (NUL-terminated); null when
    // an engine exception stopped it.
    HGLOBAL ExportTextToGlobal(const CWBRange& range, bool valuesOnly, bool quoted);
    // Reads the whole text into the sheet from (firstRow, firstCol), as
    // typed values unless a cell's format is text; rows and columns
    // receive the area filled. 28 when it does not fit, 25 for a field of
    // 16,383 bytes or more; the cells made before an error stay.
    WBError ImportText(LONG firstRow, LONG firstCol, LONG* rows, LONG* columns, TextReader& text,
                       bool useCellFormats, LONG lastRow, LONG lastCol);
    // Text held in memory (length bytes, or up to its NUL).
    WBError ImportTextString(const char* text, size_t length, LONG firstRow, LONG firstCol,
                             LONG* rows, LONG* columns, bool useCellFormats, LONG lastRow,
                             LONG lastCol);

    // Searching: 0 with the 1-based index along the walk and the result
    // cell (null when that position holds none), else 7.
    WBError FindValue(const CWBValue& search, const CWBRange& range, const CWBRange* resultRange,
                      int match, int direction, LONG offset, LONG* index, CWBCell** cell);

    // Typed entry and object placement.
    // Stores text as a user types it: a formula (unless the cell has a text
    // format), a number or date with the format it implies, a truth value,
    // an error or text. 25 for a text over 16,383 characters; 42 when the
    // cell's rule refuses it (the previous cell stays).
    WBError EnterCellText(CWBView* view, LONG row, LONG col, const char* text);
    // Puts back the cell GetCellForWrite handed over (null: no cell).
    void RestoreCell(LONG row, LONG col, CWBCell* previous);
    // 39 when a value written at the position would replace a formula cell
    // while the book calculates: the chain may still link that cell.
    WBError CheckValueEdit(LONG row, LONG col) const;
    // Type 2 (rectangle) or 8 (picture), placed at float cell coordinates
    // (x in columns, y in rows) on top of the drawing order: 37 for other
    // types, 36 when the sheet is full, 39 or 2 when it cannot be placed.
    WBError InsertDrawObject(CWBView* view, int type, float x1, float y1, float x2, float y2,
                             CWBDrawObj** out);
    // A copy of a clipboard or drag source: at the source's rectangle in
    // the view moved by `offset` pixels (atView), or at the source's anchor
    // moved by offset.y rows and offset.x columns.
    WBError AddObjectCopy(const CWBDrawObj& source, CWBView* view, bool atView, POINT offset,
                          CWBDrawObj** out);

    // Range operations.
    // Clear kinds: whole cells (1), formats (2), anything else contents.
    static constexpr int kClearFormats = 2;
    static constexpr int kClearContents = 0;
    // Copy modes: everything, values and formulas, values only, formats.
    enum CopyMode : int { kCopyAll = 0, kCopyContents = 1, kCopyValues = 2, kCopyFormats = 3 };
    // The longest text a cell holds.
    static constexpr int kMaxCellText = 16'383;
    // 53, 60 and 61 are found before anything changes; 3 when memory runs
    // out half-way (what changed stays).
    WBError CopyRange(const CWBRange& target, CWBSheet* source, const CWBRange& sourceRange,
                      bool extend, int mode);
    // Moves the cells of `range` by the offsets; the caller clears what the
    // block will cover. With neighbourFormats the opened rows (columns)
    // take the formats of the row above (column to the left).
    // adjustRefs: formulas of the sheet follow the block (MoveRange clears
    // it and adjusts every selected sheet at once).
    WBError ShiftCells(const CWBRange& range, LONG rowShift, LONG colShift, bool neighbourFormats,
                       bool adjustRefs = true);
    // The cell ready for a constant (see the short form above). With
    // previous, an old cell whose format has a rule formula is handed back
    // instead of deleted; the caller owns it. 0 or 3.
    WBError GetCellForWrite(LONG row, LONG col, CWBCell** cell, CWBCell** previous, bool keepFormat,
                            bool markMerged);
    WBError SetCellNumber(LONG row, LONG col, double number);
    WBError SetCellValue(LONG row, LONG col, const CWBValue& value);
    // 25 beyond kMaxCellText characters; a line feed switches wrap on.
    WBError SetCellTextChecked(LONG row, LONG col, const char* text);
    // The format an empty position of `source` shows, as an index of this
    // sheet's book.
    WORD GetRowColFormatIndex(CWBSheet* source, LONG row, LONG col);

    // Search flags of FindNext and MatchCell.
    enum FindFlags : int {
        kFindCase = 0x01,
        kFindWhole = 0x02,
        kFindByColumns = 0x08,
        kFindValueText = 0x10,
        // The walk ends when it comes back to the range's first cell rather
        // than to (row, col): cells after (row, col) up to the range's end.
        kFindFromStart = 0x8000,
    };
    // The offset of the match in the next matching cell after (row, col),
    // which it then holds; -1 when no cell of the range matches.
    int FindNext(const char* pattern, LONG& row, LONG& col, LONG row1, LONG col1, LONG row2,
                 LONG col2, int flags);
    // 0 or more when the cell at the position matches, negative when not.
    int MatchCell(const char* pattern, const CWBCellPos& position, int flags);
    // Makes this sheet a copy of `other` (a CWBSheet of the same book);
    // a merged area over the whole sheet throws CWSNotSupportedException.
    void Assign(const CWBTableElement& other) override;

    // Native settings.
    // Slot 0 whole rows, 1 whole columns, 2 the whole sheet; a cell-format
    // index or kNoDefaultFormat.
    void SetDefaultFormat(int slot, WORD format) { m_defaultFormats[slot] = format; }

    // Writing the sheet's records.
    // Everything between the sheet's BOF and EOF, for an Excel 97 stream
    // (type 11, texts numbered through sst) or a native one (type 12).
    void WriteRecords(CWBView* view, CWBRecordWriter& out, CWBSstWriter* sst, int fileType);
    // Adds the sheet's text cells (formulas aside) to the shared strings,
    // in row and column order, as UTF-16 by their fonts' character sets.
    void AddTextsToSst(CWBSstWriter& sst) const;

private:
    static void ShiftHeadings(CWBTextTable& table, LONG first, LONG last, LONG by, LONG maxIndex);
    WBError ImportField(LONG row, LONG col, const std::string& field, bool useCellFormats);
    CWBView* NextViewFrom(int position) const;
    template <class Action> void ForEachView(Action action) const {
        for (CWBView* view = GetFirstView(); view != nullptr;) {
            CWBView* next = GetNextView(view);
            action(*view);
            view = next;
        }
    }
    void MapPosition(CWBFormatMapping& mapping, LONG row, LONG col, bool inside);
    // edges: above, below, left, right of the range also visited.
    WBError RunCellRangeChange(const CWBRange& range, CWBFormatChange& mapping,
                               const bool edges[4]);
    WBError RunRowColChange(const CWBRange& range, CWBFormatChange& mapping, bool keepDefault);
    // One request over a checked range: merging first, then the change.
    WBError RunFormatChange(const CWBRange& range, const CWBFormatRequest& request,
                            bool keepDefault);
    void MapAxisRuns(bool columns, LONG first, LONG last, CWBFormatChange& mapping);
    void FinishFormatChange(const CWBRange& range);
    // Merging: areas meeting the range go; a merge clears all cells but
    // the top-left one and spreads its format over the range.
    WBError PrepareMerge(const CWBRange& range, bool merging);
    WBError AddMergedArea(const CWBRange& range);
    void RemoveMergedAreasMeeting(const CWBRange& range);
    void StampMergeIndex(const CWBRange& area, int index);
    void RemoveCells(const CWBRange& range, bool rowsOnly);
    WBError ChangeRangeField(const CWBRange& range,
                             const std::function<void(CWBCellFormat&)>& change);
    void RemoveBareDefaultCells(const CWBRange& range);
    CWBCell* ReadCell(LONG row, LONG col, bool recalcFirst);
    // Typed entry: the cell takes the number format its value implies
    // unless the kinds agree or both are date or time kinds.
    void ImplyNumberFormat(LONG row, LONG col, int implied);
    const CWBNumFmt* NumberFormatOf(WORD cellFormat) const;
    const CWBCellFormat* CellFormatRecord(WORD index) const;
    bool IsLockedFormat(WORD index) const;
    void MarkAllRowsChanged() { MarkRowsChanged(0, kWBMaxRow); }
    // Range operations.
    WBError CheckShiftMerges(const CWBRange& block, const CWBRange& target) const;
    void MoveRowRecords(LONG first, LONG last, LONG dr);
    void MoveCellBlock(const CWBRange& block, LONG dr, LONG dc);
    void MoveMergedAreas(const CWBRange& block, const CWBRange& target, LONG dr, LONG dc);
    void CopyNeighbourFormats(const CWBRange& opened, bool rows);
    // Whether a run of the axis between first and last has a format other
    // than 15.
    static bool HasFormattedRun(const CWBRowColInfo& axis, LONG first, LONG last);
    WBError CheckCopyMerges(CWBSheet& source, const CWBRange& sourceRange, const CWBRange& target,
                            int mode, bool mergeCopy) const;
    WORD MapFormatFrom(CWBSheet& source, WORD format);
    void StampMergeField(CWBCell& cell, LONG row, LONG col);
    void CopyOneCell(CWBSheet& source, const CWBCell* from, LONG sourceRow, LONG sourceCol,
                     LONG row, LONG col, int mode);
    void CopyMergedAreas(const std::vector<CWBRange>& areas, const CWBRange& sourceRange,
                         const CWBRange& target);
    void CopyIntoMergedArea(CWBSheet& source, const CWBCell* from, const CWBRange& sourceRange,
                            const CWBRange& target, int mode);

    CWBBook* m_book;
    int m_index;
    WORD m_flags = 0;
    WORD m_defaultFormats[3] = {kNoDefaultFormat, kNoDefaultFormat, kNoDefaultFormat};
    DWORD m_sheetState = 0;
    std::string m_sheetText;
    CWBTextTable m_rowHeadings;
    CWBTextTable m_colHeadings;
    std::string m_name;
    CWBRowColInfo m_rows;
    CWBRowColInfo m_cols;
    CWBObjList m_objects{this};
    CWBSheetWindow m_window;
    PrintInfo m_printInfo;
    CWBTable m_merged{kMaxMergedAreas - 1, kSheetScope};
    CWBDirtyRanges m_dirty;
};
