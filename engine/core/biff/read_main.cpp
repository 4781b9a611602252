// The order of a load: first BOF, the globals, each sheet's substream, and
// the steps that finish the book.
#include "engine/core/biff/book_reader.h"
#include "engine/core/biff/record_ids.h"
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"
#include "engine/core/formats/num_fmt_element.h"
#include "engine/core/model/fmla_cell.h"

void CWBBook::ReadRecords(CWSFile& stream, int* fileType, bool native) {
    native ? SetFlags(kEmptyPlainSave) : ClearFlags(kEmptyPlainSave);
    if (GetSheetCount() == 0)
        AddSheet(0);
    CWBBookReader reader(*this, stream, native);
    int type = reader.Run();
    if (fileType != nullptr)
        *fileType = type;
}

CWBBookReader::CWBBookReader(CWBBook& book, CWSFile& file, bool native)
    : m_book(book), m_rs(file, native), m_native(native), m_nativeType(native) {}

int CWBBookReader::Run() {
    ReadFirstBof();
    while (true) {
        if (!m_rs.Next())
            ThrowWrongFile();
        if (m_rs.Number() == biff::kEof) {
            if (m_rs.Length() != 0)
                ThrowWrongFile();
            break;
        }
        if (m_rs.Number() == biff::kBof) {
            SkipSubstream();
            continue;
        }
        if (!ReadBookRecord())
            ReadSheetRecord(*m_book.GetSheet(0));
    }
    CheckGlobals();
    ReadSheets();
    Finish();
    return m_nativeType ? 12 : 11;
}

void CWBBookReader::ReadFirstBof() {
    if (!m_rs.Next() || m_rs.Number() != biff::kBof)
        ThrowWrongFile();
    m_rs.U16(); // version
    WORD type = m_rs.U16();
    DWORD lowest = 0;
    if (m_native) {
        lowest = m_rs.U32();
    } else {
        m_rs.U16(); // build
        m_rs.U16(); // year
        m_rs.U32(); // history
        // Only the low byte counts: the rest are flags that other
        // producers set.
        lowest = m_rs.U32() & 0xFF;
    }
    if (type != 5 || lowest > 6)
        ThrowWrongFile();
}

void CWBBookReader::SkipSubstream() {
    int depth = 1;
    while (depth > 0) {
        if (!m_rs.Next())
            ThrowWrongFile();
        if (m_rs.Number() == biff::kBof)
            ++depth;
        else if (m_rs.Number() == biff::kEof)
            --depth;
    }
}

void CWBBookReader::ReadSheets() {
    for (size_t i = 0; i < m_sheets.size(); ++i) {
        if (!m_native)
            m_rs.SeekTo(static_cast<LONG>(m_sheets[i].position));
        if (!m_rs.Next() || m_rs.Number() != biff::kBof)
            ThrowWrongFile();
        m_rs.U16(); // version
        WORD type = m_rs.U16();
        CWBSheet& sheet = *m_book.GetSheet(static_cast<int>(i));
        m_pendingFormula = nullptr;
        m_rowEnds.clear();
        m_sheetSettingsSeen = false;
        m_lastObject = nullptr;
        m_pendingPicture = nullptr;
        if (type == 0x10)
            ReadWorksheet(sheet);
        else
            ReadOtherSheet(sheet);
    }
}

void CWBBookReader::ReadWorksheet(CWBSheet& sheet) {
    while (true) {
        if (!m_rs.Next())
            ThrowWrongFile();
        WORD number = m_rs.Number();
        if (number == biff::kEof) {
            if (m_rs.Length() != 0)
                ThrowWrongFile();
            return;
        }
        if (number == biff::kBof) {
            SkipSubstream();
            continue;
        }
        if (number != biff::kString)
            m_pendingFormula = nullptr;
        if (!ReadCellRecord(sheet) && !ReadSheetRecord(sheet) && !ReadBookRecord())
            NoteSkippedRecord();
    }
}

void CWBBookReader::NoteSkippedRecord() {
    // Content of a sheet the engine does not keep: the book knows it
    // lost it, so that a save warns.
    switch (m_rs.Number()) {
    case biff::kNote:
        m_book.NoteDroppedOnLoad(CWBBook::kDroppedComments);
        break;
    // Every drawing object has its OBJ record; the drawing records alone
    // may be an empty container (LibreOffice writes one on every sheet).
    case biff::kObj:
    case biff::kTxo:
        m_book.NoteDroppedOnLoad(CWBBook::kDroppedDrawings);
        break;
    case biff::kCondFmt:
    case biff::kCf:
        m_book.NoteDroppedOnLoad(CWBBook::kDroppedConditionalFormats);
        break;
    case biff::kDVal:
    case biff::kDv:
        m_book.NoteDroppedOnLoad(CWBBook::kDroppedValidation);
        break;
    default:
        break;
    }
}

void CWBBookReader::ReadOtherSheet(CWBSheet& sheet) {
    // A chart or macro sheet: its records are passed over, and the sheet
    // stays empty but for one empty text in a wide first column, the only
    // cell its window shows.
    SkipSubstream();
    m_book.NoteDroppedOnLoad(CWBBook::kDroppedOtherSheets);
    CWBCell* cell = sheet.CreateCell(0, 0);
    cell->SetText("");
    sheet.GetSheetWindow().lastCol = 0;
    sheet.GetSheetWindow().lastRow = 0;
    sheet.SetColAttributes(0, 0, false, 10'240, 15, -1, false, 0, false);
}

void CWBBookReader::Finish() {
    ExpandSharedFormulas();
    CWBTable& formats = m_book.GetNumFmtTable();
    for (int i = 64; i < formats.GetSize(); ++i)
        if (formats.Get(i) == nullptr) {
            CWBNumFmtEntry general;
            general.format.Compile("General");
            formats.Put(i, new CWBNumFmtElement(general));
        }
    // The book's own Compact would drop sheets without cells.
    for (int s = 0; s < m_book.GetSheetCount(); ++s)
        m_book.GetSheet(s)->Compact();
    for (CWBTable* table :
         {&m_book.GetFontTable(), &m_book.GetCellFormatTable(), &m_book.GetNumFmtTable(),
          &m_book.GetCellRuleTable(), &m_book.GetRuleTextTable()})
        table->Compact();
    m_book.InitDefaults();
    if (!m_nativeType)
        m_book.SetFlags(CWBBook::kEmptyPlainSave);
    if (m_date1904)
        ConvertDates1904();
    m_book.LinkExtBooks();
    MarkNamesChanged();
    m_book.ClearFlags(CWBBook::kRecalcPending);
    // Formula cells are born dirty; only UNCALCED (or the dates moved to
    // the 1900 system) asks for a recalculation.
    for (int s = 0; s < m_book.GetSheetCount(); ++s) {
        CWBSheet& sheet = *m_book.GetSheet(s);
        sheet.GetDirtyRanges().Reset();
        if (m_uncalced || m_date1904)
            sheet.MarkRangeDirty({0, 0, kWBMaxRow, kWBMaxCol});
    }
    if (m_uncalced || m_date1904)
        m_book.SetFlags(CWBBook::kRecalcPending);
    m_book.PendIfAddIns();
}
