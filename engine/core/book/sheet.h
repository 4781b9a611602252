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
class CWBFormatChange;
struct CWBBorderChange;
class CWBNumFmt;
class CWBFormatRequest;
class CWBValue;
class CWBView;
class CWSFile;

// A merged area: an entry of the sheet's merged-area table.
class CWBMergedArea : public CWBTableElement {
public:
    CWBMergedArea() = default;
    explicit CWBMergedArea(const CWBRange& range) : m_range(range) {}
    const CWBRange& GetRange() const { return m_range; }
    void SetRange(const CWBRange& range) { m_range = range; }
    CWBTableElement* Clone() const override { return new CWBMergedArea; }
    void Assign(const CWBTableElement& other) override { m_range = static_cast<const CWBMergedArea&>(other).m_range; }
    int Compare(const CWBTableElement& other) const override {
        return m_range == static_cast<const CWBMergedArea&>(other).m_range ? 0 : 1;
    }

private:
    CWBRange m_range;
};

// Searching along a range, as the lookup functions do.
enum WBFindMatch : int {
    kFindDescending = -1,  // the largest value not below the search value
    kFindExact = 0,
    kFindAscending = 1,  // the largest value not above the search value
    kFindWildcard = 2,   // texts with '?' and '*'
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
        return row >= 0 && row < GetSize() ? static_cast<CWBRow*>(Get(static_cast<int>(row))) : nullptr;
    }
    CWBCell* GetCell(LONG row, LONG col) const {
        const CWBRow* r = GetRow(row);
        return r != nullptr ? r->GetCell(static_cast<int>(col)) : nullptr;
    }
    LONG GetLastRow() const { return GetSize() - 1; }
    LONG GetFirstRow() const;
    CWBRow* GetRowCreate(LONG row);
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
    std::string GetCellFormulaText(LONG row, LONG col, bool displayForm);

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
    WBError ApplyFormatToRowCol(const CWBRange& range, const CWBFormatRequest& request, bool keepDefault);
    WBError SetRangeBorders(const CWBRange& range, const CWBBorderChange& change);
    WBError SetRowColBorders(const CWBRange& range, const CWBBorderChange& change, bool keepDefault);
    // After inserting the rows (or columns) of `range`: their border sides
    // stay only where the lines before and after the insertion agree.
    WBError InheritBorders(const CWBRange& range, bool rows);

    // Clearing: kind 1 removes whole cells; 53 when a merged area crosses
    // the range's edge, 59 for the other kinds.
    static constexpr int kClearWholeCells = 1;
    WBError ClearRange(LONG row1, LONG col1, LONG row2, LONG col2, bool rowsOnly, bool check, int kind,
                       bool resetRuns);

    // Rows and columns.
    CWBRowColInfo& GetRowInfo() { return m_rows; }
    CWBRowColInfo& GetColInfo() { return m_cols; }
    void SetRowAttributes(LONG row1, LONG row2, bool defaultSize, WORD size, bool automatic, WORD format, SHORT merge,
                          bool hidden, int level, bool collapsed);
    void SetColAttributes(LONG col1, LONG col2, bool defaultSize, WORD size, WORD format, SHORT merge, bool hidden,
                          int level, bool collapsed);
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
    std::string GetRowHeading(LONG row) const { return m_rowHeadings.GetEntryText(static_cast<int>(row)); }
    std::string GetColHeading(LONG col) const { return m_colHeadings.GetEntryText(static_cast<int>(col)); }
    // Moves the headings of rows (columns) first..last by `by`; the places
    // they leave lose their headings. Headings pushed off the end are lost.
    void ShiftRowHeadings(LONG first, LONG last, LONG by) { ShiftHeadings(m_rowHeadings, first, last, by, kWBMaxRow); }
    void ShiftColHeadings(LONG first, LONG last, LONG by) { ShiftHeadings(m_colHeadings, first, last, by, kWBMaxCol); }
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

    // Searching: 0 with the 1-based index along the walk and the result
    // cell (null when that position holds none), else 7.
    WBError FindValue(const CWBValue& search, const CWBRange& range, const CWBRange* resultRange, int match,
                      int direction, LONG offset, LONG* index, CWBCell** cell);

private:
    static void ShiftHeadings(CWBTextTable& table, LONG first, LONG last, LONG by, LONG maxIndex);
    CWBView* NextViewFrom(int position) const;
    template <class Action>
    void ForEachView(Action action) const {
        for (CWBView* view = GetFirstView(); view != nullptr;) {
            CWBView* next = GetNextView(view);
            action(*view);
            view = next;
        }
    }
    void MapPosition(CWBFormatMapping& mapping, LONG row, LONG col, bool inside);
    // edges: above, below, left, right of the range also visited.
    WBError RunCellRangeChange(const CWBRange& range, CWBFormatChange& mapping, const bool edges[4]);
    WBError RunRowColChange(const CWBRange& range, CWBFormatChange& mapping, bool keepDefault);
    // One request over a checked range: merging first, then the change.
    WBError RunFormatChange(const CWBRange& range, const CWBFormatRequest& request, bool keepDefault);
    void MapAxisRuns(bool columns, LONG first, LONG last, CWBFormatChange& mapping);
    void FinishFormatChange(const CWBRange& range);
    // Merging: areas meeting the range go; a merge clears all cells but
    // the top-left one and spreads its format over the range.
    WBError PrepareMerge(const CWBRange& range, bool merging);
    WBError AddMergedArea(const CWBRange& range);
    void RemoveMergedAreasMeeting(const CWBRange& range);
    void StampMergeIndex(const CWBRange& area, int index);
    void RemoveCells(const CWBRange& range, bool rowsOnly);
    WBError ChangeRangeField(const CWBRange& range, const std::function<void(CWBCellFormat&)>& change);
    void RemoveBareDefaultCells(const CWBRange& range);
    CWBCell* ReadCell(LONG row, LONG col, bool recalcFirst);
    const CWBNumFmt* NumberFormatOf(WORD cellFormat) const;
    const CWBCellFormat* CellFormatRecord(WORD index) const;
    bool IsLockedFormat(WORD index) const;
    void MarkAllRowsChanged() { MarkRowsChanged(0, kWBMaxRow); }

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
