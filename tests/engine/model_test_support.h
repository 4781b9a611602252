// Shared pieces of the cell-model tests: the engine started as the library
// starts it, a book of two sheets whose cells, merged areas and protection
// the model reads, and a table record told apart by one number.
#pragma once

#include "book_test_support.h"
#include "engine/core/formats/cell_format.h"
#include "engine/core/model/cell.h"
#include "engine/core/model/table_element.h"
#include "engine/core/model/value.h"

#include <gtest/gtest.h>

#include <memory>

// A table record told apart by one number.
struct IdRecord : CWBTableElement {
    int id = 0;
    explicit IdRecord(int i = 0) : id(i) {}
    CWBTableElement* Clone() const override { return new IdRecord; }
    void Assign(const CWBTableElement& other) override {
        id = static_cast<const IdRecord&>(other).id;
    }
    int Compare(const CWBTableElement& other) const override {
        return id - static_cast<const IdRecord&>(other).id;
    }
    bool IsEmpty() const override { return id < 0; }
};

class ModelTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        m_book.reset(NewBook());
        ASSERT_EQ(m_book->SetSheetCount(2), WBERR_NONE);
        sheet = m_book->GetSheet(0);
    }
    void TearDown() override {
        m_book.reset();
        BookTest::TearDown();
    }

    CWBBook& Book() { return *m_book; }
    CWBSheet* OtherSheet() { return m_book->GetSheet(1); }
    // The value of the cell at (row, col) of the sheet, made when missing.
    CWBValue& Cell(CWBSheet* on, LONG row, LONG col) {
        CWBCell* cell = on->GetCell(row, col);
        return (cell != nullptr ? cell : on->CreateCell(row, col))->Value();
    }
    // Format 15 with number format `numFmt`, or unlocked, in the book.
    WORD FormatLike15(WORD numFmt, bool locked = true) {
        CWBCellFormat format;
        format.Assign(*m_book->GetCellFormatTable().Get(kWBDefaultCellFormat));
        format.SetNumFmt(numFmt);
        format.SetLocked(locked);
        format.AddGroups(CWBCellFormat::kNumberGroup | CWBCellFormat::kProtectionGroup);
        return static_cast<WORD>(m_book->AddCellFormat(format));
    }

    CWBSheet* sheet = nullptr;

private:
    std::unique_ptr<CWBBook> m_book;
};
