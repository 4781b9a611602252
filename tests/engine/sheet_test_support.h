// Sheets for tests: a set-up book's first sheet, and short ways to fill
// cells and make formats.
#pragma once

#include "book_test_support.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/model/cell.h"

#include <memory>

// Gives each test a fresh book and its first sheet. The base is set up first and torn down last,
// so the book lives wholly inside what the base prepares.
class SheetTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        m_book.reset(NewBook());
        sheet = m_book->GetSheet(0);
    }
    void TearDown() override {
        m_book.reset();
        BookTest::TearDown();
    }

    CWBBook& Book() { return *m_book; }

    CWBCell* Number(LONG row, LONG col, double x, WORD format = kWBDefaultCellFormat) {
        CWBCell* cell = sheet->CreateCell(row, col);
        cell->SetFormat(format);
        cell->Value().SetNumber(x);
        return cell;
    }
    CWBCell* Text(LONG row, LONG col, const char* text, WORD format = kWBDefaultCellFormat) {
        CWBCell* cell = sheet->CreateCell(row, col);
        cell->SetFormat(format);
        cell->SetText(text);
        return cell;
    }
    // Format 15 changed by `change`, interned in the book.
    template <class Change> WORD FormatLike15(Change change) {
        // The default format is copied and `change` alters only the copy, so the table's own entry
        // stays as it was. AddUnique gives the index that a cell takes as its format.
        CWBCellFormat format;
        format.Assign(*Book().GetCellFormatTable().Get(kWBDefaultCellFormat));
        change(format);
        return static_cast<WORD>(Book().GetCellFormatTable().AddUnique(format));
    }
    WORD NumberFormat(WORD numFmt) {
        return FormatLike15([numFmt](CWBCellFormat& f) {
            f.SetNumFmt(numFmt);
            f.AddGroups(CWBCellFormat::kNumberGroup);
        });
    }
    WORD LockedFormat(bool locked) {
        return FormatLike15([locked](CWBCellFormat& f) {
            f.SetLocked(locked);
            f.AddGroups(CWBCellFormat::kProtectionGroup);
        });
    }

    // Points into m_book, so it is no longer valid once TearDown has reset the book.
    CWBSheet* sheet = nullptr;

private:
    std::unique_ptr<CWBBook> m_book;
};
