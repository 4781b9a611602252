// CWBBook: a workbook. Its own table holds the sheets in order (a sheet's
// index is its position); beside them it keeps the tables every sheet
// shares (fonts, cell formats, number formats, rules, rule texts, custom
// lists), the calculation flags and settings, the reference count and the
// views that show it. Every book sits in one global list of open books so
// that references between books resolve by book name.
#pragma once

#include "engine/core/book/book_window.h"
#include "engine/core/book/custom_list.h"
#include "engine/core/formats/format_tables.h"
#include "engine/core/framework/errors.h"
#include "engine/core/model/ranges.h"
#include "engine/core/model/ref_text.h"
#include "engine/core/model/table.h"
#include "engine/core/numfmt/num_fmt.h"
#include "platform/cstring.h"
#include "platform/types.h"

#include <memory>
#include <string>
#include <vector>

class CWBCell;
class CWBCellFormat;
class CWBCellRule;
class CWBExtBook;
class CWBExtSheet;
struct CWBExtSheetRef;
class CWBFont;
struct CWBFormula;
class CWBName;
class CWBRecordWriter;
struct CWBNameContext;
class CWBSheet;
class CWBSheetIter;
class CWBView;
class CWSFile;
class CWSPalette;

class CWBBook : public CWBTable, public CWBFormatTables {
public:
    // The flag word.
    enum Flags : WORD {
        kVisited = 0x0001,      // visited while open books are sorted
        kChainChanged = 0x0002, // rebuild the chain for new formulas
        kChainRebuild = 0x0004, // rebuild the chain from scratch
        kRecalcPending = 0x0008,
        kCalculating = 0x0010,
        kModified = 0x0020,
        kAutoRecalc = 0x0040,
        kCalcEnabled = 0x0080,
        kRecalcBeforeSave = 0x0100,
        kIterationAllowed = 0x0200,
        kCircular = 0x0400,  // the last chain build found a cycle
        kSetUp = 0x0800,     // changes are tracked and reported
        kCharUnits = 0x1000, // column widths held in twips
        kEmptyPlainSave = 0x2000,
        kNoDirtyAll = 0x4000,
        kQuietDataLoss = 0x8000, // a save that left something out answers 54
        kStructureChanged = kChainChanged | kChainRebuild | kRecalcPending,
    };
    // The option word.
    enum Options : WORD {
        kDataLost = 0x0001, // the last save left something out
        kDataLostToo = 0x0002,
        kIncremental = 0x0004,
        kCounted = 0x0008, // counted in the application's book counter
    };
    // Events the book sends to its views.
    enum Events : UINT {
        kEventCalcStart = 1028,
        kEventCalcDone = 1029,
        kEventModified = 1036,
        kEventReleased = 1037,
        kEvent1050 = 1050,
    };
    static constexpr int kMaxSheets = 1'024;
    static constexpr int kMaxSheetTableIndex = 0xFFFF;
    static constexpr int kFormulaReplacementLimit = 64;
    // Column sizes go through this view font measure when no view is given.
    static constexpr int kDefaultPixelsPerInch = 96;
    static constexpr int kDefaultCharWidthPixels = 7;

    // Linked at the head of the open books; no sheet yet (Reset makes one).
    CWBBook();
    ~CWBBook() override;

    // Lifetime.
    void Reset(int keepAppCount);
    // Empties the book: every table, every sheet; not modified.
    void Clear();
    // Fills the shared default tables and sets the book up (kSetUp).
    void InitDefaults();
    void AddRef() { ++m_refCount; }
    // The last reference deletes the book; earlier ones tell the views
    // event 1037 when notify is set.
    void Release(int notify);
    SHORT GetRefCount() const { return m_refCount; }
    void Compact();

    // State.
    WORD GetFlags() const { return m_flags; }
    bool HasFlags(WORD flags) const { return (m_flags & flags) == flags; }
    void SetFlags(WORD flags) { m_flags |= flags; }
    void ClearFlags(WORD flags) { m_flags &= static_cast<WORD>(~flags); }
    WORD GetOptions() const { return m_options; }
    // The reader left out part of the file (array and table formulas, chart
    // and macro sheets): no save can give it back.
    void NoteDroppedOnLoad() { m_droppedOnLoad = true; }
    bool DroppedOnLoad() const { return m_droppedOnLoad; }
    void SetOptions(WORD options) { m_options |= options; }
    void ClearOptions(WORD options) { m_options &= static_cast<WORD>(~options); }
    bool IsCalculating() const { return (m_flags & kCalculating) != 0; }
    WORD GetMaxIterations() const { return m_maxIterations; }
    void SetMaxIterations(WORD count) { m_maxIterations = count; }
    WORD GetIterationCount() const { return m_iteration; }
    double GetMaxChange() const { return m_maxChange; }
    void SetMaxChange(double change) { m_maxChange = change; }
    double GetCurrentChange() const { return m_currentChange; }
    void RaiseCurrentChange(double change);
    int GetFormulaReplacements() const { return m_formulaReplacements; }
    // A formula cell gave way to a new formula; above 64 the chain is
    // rebuilt from scratch.
    void CountFormulaReplacement();
    CWBBook* GetNextBook() const { return m_nextBook; }
    BYTE GetControlFlag() const { return m_controlFlag; }
    void SetControlFlag(BYTE flag) { m_controlFlag = flag; }

    // Views.
    void AddView(CWBView* view);
    void RemoveView(CWBView* view);
    bool HasView(const CWBView* view) const;
    int GetViewCount() const { return static_cast<int>(m_views.size()); }
    CWBView* GetView(int index) const { return m_views[static_cast<size_t>(index)]; }
    CWBView* GetFirstView() const { return m_views.empty() ? nullptr : m_views.front(); }
    void NotifyViews(UINT code, WPARAM wParam, LPARAM lParam);
    void InvalidateViews(int a, int b, int c, int d);
    void UpdateViews(int resetLayout);
    void MarkViewsChanged();
    void MoveViewsTo(CWBBook* other, int flag);

    // Modified state: inert until the book is set up.
    void SetModified();
    void ClearModified();

    // Calculation settings.
    void SetAutoRecalc(int on);
    void SetCalcEnabled(int on);
    void SetIncrementalCalc(int on);
    void DirtyAllSheets();

    // Recalculation: nameIndex -1, or the 1-based index of a changed name.
    WBError Recalc(int nameIndex);
    WBError RecalcIfNeeded(int autoOnly);
    void BeginCalc();
    void EndCalc();
    // False when the build failed; the rebuild flags then stay.
    bool BuildChain();
    // Whether a formula of this book refers to other (external links come
    // with defined names; none until then).
    bool RefersToBook(const CWBBook* other) const;
    void ApplyAutoRowHeights();

    // Sheets (0-based here).
    int GetSheetCount() const { return GetSize(); }
    CWBSheet* GetSheet(int index) const;
    CWBSheet* FindSheetByName(const char* name) const;
    int IndexOfSheet(const CWBSheet* sheet) const;
    CWBSheet* AddSheet(int flag);
    WBError InsertSheets(int start, int count);
    WBError DeleteSheets(int start, int count);
    WBError SetSheetCount(int count);
    void RenumberSheets();
    // Whether a sheet other than `except` carries the name (any case).
    bool IsSheetNameTaken(const char* name, const CWBSheet* except) const;
    // "Sheet%d" with number index + 1, raised (1,024 wraps to 1) until no
    // sheet but `except` has it.
    CString MakeSheetName(int index, const CWBSheet* except) const;
    // The box a duplicate sheet name shows.
    static void ShowDuplicateSheetNameBox();

    // Operations over the sheets a view selects; each stops at the first
    // error. Sizes and hidden flags are refused with 30 on a protected
    // sheet; a size marked default (useDefault) takes the sheet's default.
    // Cell entry over selected sheets.
    WBError EnterText(CWBSheetIter& iter, CWBView* view, LONG row, LONG col, const char* text);
    WBError SetCellNum(CWBSheetIter& iter, LONG row, LONG col, double value);
    WBError SetCellBool(CWBSheetIter& iter, LONG row, LONG col, bool value);
    WBError SetCellString(CWBSheetIter& iter, LONG row, LONG col, const char* text);
    // AutoFill from the custom lists (FillCustomListSeries) on each sheet.
    WBError RunRangeWalkSel(CWBSheetIter& iter, LONG row, LONG col, LONG rowCount, LONG colCount,
                            LONG backRows, LONG backCols, int minimum);
    WBError CheckRange(CWBSheetIter& iter, const CWBRange& range);
    int IsRangeEmpty(CWBSheetIter& iter, const CWBRange& range);
    WBError SetColHidden(CWBSheetIter& iter, LONG col1, LONG col2, bool hidden);
    WBError SetColHeadingSel(CWBSheetIter& iter, LONG col, const char* text);
    WBError SetColWidth(CWBSheetIter& iter, LONG col1, LONG col2, WORD width, bool useDefault);
    WBError ProtectSheets(CWBSheetIter& iter, bool on);
    WBError SetRowAux(CWBSheetIter& iter, WORD value);
    WBError SetColAux(CWBSheetIter& iter, WORD value);
    WBError SetSheetText(CWBSheetIter& iter, const char* text);
    WBError SetRowHeight(CWBSheetIter& iter, LONG row1, LONG row2, WORD height, bool automatic,
                         bool useDefault);
    WBError SetRowHidden(CWBSheetIter& iter, LONG row1, LONG row2, bool hidden);
    WBError SetRowHeadingSel(CWBSheetIter& iter, LONG row, const char* text);

    // Range operations over selected sheets.
    // Insert and delete modes: shift cells right/left (1), down/up (2),
    // entire rows (3), entire columns (4); any other value shifts nothing.
    enum ShiftMode : int { kShiftRight = 1, kShiftDown = 2, kShiftRows = 3, kShiftColumns = 4 };
    WBError ClearRange(CWBSheetIter& iter, LONG row1, LONG col1, LONG row2, LONG col2, int kind,
                       bool rowsOnly, bool resetRuns, bool checkFirst);
    WBError ClearRange(CWBSheetIter& iter, const CWBRange& range, int kind, bool rowsOnly,
                       bool resetRuns, bool checkFirst);
    WBError CopyRange(CWBSheetIter& iter, CWBSheet* sourceSheet, const CWBRange& source,
                      const CWBRange& target, bool extend, int mode);
    // Shifts the block on every selected sheet, then adjusts references
    // once; 39 while the book calculates.
    WBError MoveRange(CWBSheetIter& iter, const CWBRange& range, LONG rowShift, LONG colShift,
                      bool reset, bool overwrite, int option);
    // 13 when cells would be pushed off the sheet; nothing changes then.
    WBError InsertRange(CWBSheetIter& iter, const CWBRange& range, int mode, int option);
    WBError DeleteRange(CWBSheetIter& iter, const CWBRange& range, int mode);

    // Defined names.
    static constexpr int kMaxNameIndex = 16'383;
    CWBTable& GetNameTable() { return m_names; }
    const CWBTable& GetNameTable() const { return m_names; }
    int GetNameCount() const { return m_names.GetSize(); }
    // 1-based; null when there is none.
    CWBName* GetName(int index) const;
    // Name `index`'s formula; null when there is no such name or it has none.
    CWBFormula* GetNameFormula(int index) const;
    // The name's definition changed since the last recalculation.
    bool IsNameChanged(int index) const;
    void MarkNameChanged(int index);
    void ClearNameChanged(int index);
    // The 1-based index of the name text as a formula on `sheet` sees it
    // (the sheet's own names first, then the book's); 0 when there is
    // none. Never adds one.
    int FindNameFrom(const CWBSheet* sheet, const std::string& text) const;
    // scope: 0 the book, n sheet n - 1. Looks in that scope, then, when
    // it was a sheet's, in the book's; *index gets the 1-based index.
    CWBName* FindName(const std::u16string& text, WORD scope, int* index) const;
    CWBName* FindName(const char* text, WORD scope, int* index) const;
    // Creates the name in scope when missing (31 for a text that cannot
    // be a name) and compiles formula into it, relative to context's base
    // cell; a null formula leaves the definition alone. 39 while the book
    // calculates, 3 on an engine exception.
    WBError DefineName(const CWBNameContext& context, WORD flags, const std::u16string& text,
                       const char* formula, WORD scope, bool english);
    // 32 while a formula uses the name; 39 while the book calculates.
    WBError DeleteName(int index);
    // 33 when the name is not defined in exactly that scope.
    WBError DeleteNameByText(const std::u16string& text, WORD scope);
    // Whether a cell formula, an object, a rule or another name uses it.
    bool IsNameUsed(int index);
    // Rewrites every formula's name references after the name table was
    // renumbered (CWBTable::Renumber), before its free entries go.
    void RenumberNameRefs();
    // The formula over the selected sheets.
    WBError SetCellFormula(CWBSheetIter& iter, LONG row, LONG col, const char* text, int flags);

    // The book's name.
    CString GetBookName() const { return m_name; }
    // 5 when the name and its terminator do not fit.
    WBError CopyBookName(char* buffer, int size) const;
    WBError SetBookName(const char* name, int relink);
    bool MatchesName(const char* path) const;

    // External books and sheets.
    static constexpr int kMaxExtIndex = 16'383;
    CWBTable& GetExtBookTable() { return m_extBooks; }
    const CWBTable& GetExtBookTable() const { return m_extBooks; }
    CWBTable& GetExtSheetTable() { return m_extSheets; }
    const CWBTable& GetExtSheetTable() const { return m_extSheets; }
    // Null outside the tables.
    CWBExtBook* GetExtBook(int index) const;
    CWBExtSheet* GetExtSheet(int index) const;
    // The external book an external-sheet entry goes through; null when none.
    CWBExtBook* GetExtBookOf(int extSheet) const;
    // External-sheet entry `index` as evaluation reads it: the open book it
    // points into and its sheet span there; false when there is none.
    bool GetExtSheetRef(int index, CWBExtSheetRef* out);
    // The 1-based name of the open book that external name nameIndex of
    // entry extSheet resolves to (looked up by text on each use: that
    // book's names may have come and gone); 0 when it does not resolve.
    int GetExtNameTarget(int extSheet, int nameIndex) const;
    // The entry of this book itself, set up when missing.
    int OwnExtBookIndex();
    // The entry naming another book (engine text), added when missing.
    int FindOrAddExtBook(const char* name);
    // The interned external-sheet entry for sheets first..last of book
    // (sheet indexes of the open book; both -2 for an entry without
    // sheets). Throws the memory exception when a table is full.
    int AddExtSheet(CWBBook* book, int first, int last);
    // An add-in function's name: the add-in entry's external-sheet entry
    // and the name's 1-based index. Throws when a table is full.
    void AddExtName(const char* text, int* extSheet, int* nameIndex);
    // Points every external-book entry at the open book it names and
    // resolves its external names to that book's global names.
    void LinkExtBooks();
    // Asks for a recalculation after loading when add-ins are referred to.
    void PendIfAddIns();
    // Points the entries of every open book that name this book at it.
    void RelinkReferrers();
    // Entries that resolve to this book follow sheet `sheet`'s new name.
    void RenameExtSheetName(int sheet, const char* newName);
    // Dropping external sheets nothing uses: GetExtSheetTable().MarkFree(0),
    // MarkExtSheetsIn over every formula of the book, then
    // DropUnmarkedExtSheets, which answers whether formulas need
    // RewriteExtSheetIndexes before FinishExtSheetDrop removes the entries
    // (and the external books no entry uses).
    void MarkExtSheetsIn(const BYTE* tokens, int length);
    bool DropUnmarkedExtSheets();
    void RewriteExtSheetIndexes(BYTE* tokens, int length) const;
    void FinishExtSheetDrop();
    // Entries of other open books that resolve to this book let go of it.
    void ForgetReferrers();
    // Relinks the open books in this order (each book once).
    static void SetOpenBookOrder(const std::vector<CWBBook*>& order);

    // Copies between books and recovery.
    void BeginBookCopy(CWBSheet* sourceSheet, CWBSheet* targetSheet);
    void EndBookCopy();
    void RecoverAfterError();
    // Column sizes between 1/256 of a character and twips, by the view's
    // font measure.
    void SetCharUnits(CWBView* view, int on);

    // Snapshots, copying and unused entries.
    // Snapshots form a stack: saving pushes a copy, reverting moves the
    // views onto the newest and dropping forgets it. 20 without one; 3
    // when an engine exception stopped the copy.
    WBError SaveSnapshot();
    WBError RevertToSnapshot();
    WBError DropSnapshot();
    CWBBook* GetSnapshot() const { return m_snapshot; }
    // Makes this book a copy of source: settings, palette, name, every
    // shared table, the book window and the sheets; the chain is rebuilt.
    void CopyFrom(const CWBBook& source);
    // Drops the shared-table entries nothing uses and rewrites the stored
    // indexes (what a file writer runs before writing).
    void DropUnusedEntries();
    // Rewrites the cell-format indexes after the table's marks renumbered
    // it (cells, runs, sheet slots, parents), then drops the fonts from 6
    // on that no cell format uses.
    void RemapFormatIndexes(bool formatsDropped);

    // Custom lists (n is 1-based).
    int GetCustomListCount() const { return m_customLists.GetCount(); }
    WBError GetCustomList(int n, char* buffer, int size) const;
    WBError SetCustomList(int n, const char* text);
    WBError RemoveCustomList(int n);
    CWBCustomListTable& GetCustomLists() { return m_customLists; }

    // Loading workbooks. Each fills this (empty) book and answers 0, 11
    // (cannot open), 12 (wrong file), 3 (memory) or 59 (not supported);
    // after a failure the book is empty again. fileType (when given)
    // receives 0 (recognised, nothing read), 3 (tabbed text), 11 (Excel 97)
    // or 12 (native).
    static constexpr int kFileTypeTabbedText = 3;
    WBError ReadFile(const char* path, int* fileType);
    // A movable block: u32 byte count, `mode` reserved bytes, the stream;
    // mode 1 is the scrambled template layout. The block stays the caller's.
    WBError ReadBinaryFile(HGLOBAL block, int mode);
    // Detects the kind of an open stream and reads it. textSource: the file
    // to import text from (without one, text ends with 12); path may be null.
    WBError ReadStream(CWSFile* stream, CWSFile* textSource, const char* path, int* fileType);
    // Tabbed text from the start of textSource into the first sheet.
    WBError ImportTextFile(CWSFile& textSource, int* fileType);
    // Reads a record stream from its start; throws the engine's file,
    // memory and not-supported exceptions.
    void ReadRecords(CWSFile& stream, int* fileType, bool native);

    // Saving workbooks. SaveFile writes the book (types 11 and 12) or the
    // given sheet (3 and 6 as text, 9 and 10 as HTML) under path, whole or
    // not at all: 0, 11 (cannot create or write the target), 19 (writing
    // failed), 54 (data lost, when the book asks for the code), 59 (types 4
    // and 5) or 2 (any other type). view owns the writers' warnings.
    static constexpr int kFileTypeValuesText = 6;
    static constexpr int kFileTypeHtml = 9;
    static constexpr int kFileTypeHtmlData = 10;
    static constexpr int kFileTypeExcel97 = 11;
    static constexpr int kFileTypeNative = 12;
    WBError SaveFile(CWBView* view, CWBSheet* sheet, const char* path, int fileType);
    // The native stream in a new movable block laid out for ReadBinaryFile
    // (u32 count, `mode` reserved bytes, the stream); the caller frees it.
    WBError SaveData(CWBView* view, HGLOBAL* block, int mode);
    // The whole book as a record stream of type 11 or 12; throws the
    // engine's exceptions (a formula that does not convert ends it too).
    void WriteRecords(CWBView* view, CWBRecordWriter& out, int fileType);

    // The book's window settings and the sheets selected together; each
    // view works on a copy.
    CWBBookWindow& GetBookWindow() { return m_bookWindow; }
    const CWBBookWindow& GetBookWindow() const { return m_bookWindow; }

    CString GetWatermark() const { return m_watermark; }
    WBError SetWatermark(const char* text);

    // Shared tables.
    CWBTable& GetFontTable() override { return m_fonts; }
    CWBTable& GetCellFormatTable() override { return m_cellFormats; }
    CWBTable& GetNumFmtTable() override { return m_numFmts; }
    CWBTable& GetCellRuleTable() override { return m_rules; }
    CWBTable& GetRuleTextTable() override { return m_ruleTexts; }
    CWSPalette& GetPalette() override;
    int GetFontCount() const { return m_fonts.GetSize(); }
    int GetCellFormatCount() const { return m_cellFormats.GetSize(); }
    int GetNumFmtCount() const { return m_numFmts.GetSize(); }
    int GetRuleCount() const { return m_rules.GetSize(); }
    int GetRuleTextCount() const { return m_ruleTexts.GetSize(); }
    // Entry 0 for no cell.
    CWBCellFormat* GetCellFormat(const CWBCell* cell) const;
    CWBFont* GetFont(int index) const;
    // The rule a cell format refers to; null when the table has none there.
    CWBCellRule* GetCellRuleOf(const CWBCellFormat& format) const;
    int AddCellFormat(const CWBCellFormat& format);
    // A1 text of a stored reference.
    static std::string CellRefText(const CWBRefWords& ref, bool withMarks) {
        return RefToA1String(ref, withMarks);
    }
    const CWBNumFmt& GetDateTimeTemplate() const { return m_dateTimeTemplate; }
    const CWBNumFmt& GetDateTemplate() const { return m_dateTemplate; }
    const CWBNumFmt& GetTimeTemplate() const { return m_timeTemplate; }

    // A number no other book of this process had: the address of a freed
    // book may come back as a new book's, its number never does.
    unsigned long long GetInstanceNumber() const { return m_instanceNumber; }

    // The open books, newest first.
    static CWBBook* FirstOpenBook();
    static bool IsOpen(const CWBBook* book);

    int MaxIndex() const override { return kMaxSheetTableIndex; }

protected:
    void DeleteItem(void* item) override;

private:
    // Keeps the book across work that may call a host.
    class Hold;

    void Link();
    void Unlink();
    void InitNumberFormats();
    void MarkAllSheetsDirty();
    void AfterSheetListChange();
    template <class Op> WBError ForEachSelected(CWBSheetIter& iter, Op op);

    unsigned long long m_instanceNumber;
    WORD m_flags = 0;
    WORD m_options = 0;
    bool m_droppedOnLoad = false;
    int m_formulaReplacements = 0;
    SHORT m_refCount = 0;
    SHORT m_spareCount = 0;
    WORD m_maxIterations = 100;
    WORD m_iteration = 0;
    CWBBook* m_nextBook = nullptr;
    CWBBook* m_snapshot = nullptr;
    CString m_name;
    std::unique_ptr<CWSPalette> m_palette;
    std::vector<CWBView*> m_views;
    double m_currentChange = 0;
    double m_maxChange = 0.001;
    CWBNumFmt m_dateTimeTemplate;
    CWBNumFmt m_dateTemplate;
    CWBNumFmt m_timeTemplate;
    CWBBookWindow m_bookWindow;
    CWBTable m_fonts{kWBMaxFontIndex, CWBTable::kBookScope};
    CWBTable m_cellFormats{kWBMaxCellFormatIndex, CWBTable::kBookScope};
    CWBTable m_numFmts{kWBMaxNumFmtIndex, CWBTable::kBookScope};
    CWBTable m_rules{kWBMaxRuleIndex, CWBTable::kBookScope};
    CWBTable m_ruleTexts{kWBMaxRuleTextIndex, CWBTable::kBookScope};
    CWBTable m_names{kMaxNameIndex, CWBTable::kBookScope};
    CWBCustomListTable m_customLists;
    CWBTable m_extBooks{kMaxExtIndex, CWBTable::kBookScope};
    CWBTable m_extSheets{kMaxExtIndex, CWBTable::kBookScope};
    CString m_watermark;
    BYTE m_controlFlag = 0;
    int m_holds = 0;
    bool m_releasePending = false; // the last reference went during a hold
};

// The first open book whose name matches path; null when none.
CWBBook* FindBookByName(const char* path);

// Set whenever a book or sheet is made or renamed; the next recalculation
// start or relinking rename resolves links between books first.
bool IsRelinkPending();
void SetRelinkPending();
void ClearRelinkPending();
// Points external references at open books and orders the books so that
// each comes after those it refers to; clears the pending mark.
void ResolveBookLinks();
