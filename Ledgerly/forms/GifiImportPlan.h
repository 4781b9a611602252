// The rows of an import file turned into cell writes for one target form:
// the GIFI balance sheet, the opening balance sheet and the income
// statement place each row by its GIFI code; Schedule 3 Part 1 and Part 3,
// Schedule 6 Part 1 and Schedule 8 Part 2 fill their table row after row.
// The planner only decides what goes where; the cells are read and written
// through a GifiImportSink, the details view's on a return (the window's
// import command) and a recording one in tests and the fuzz target.
#pragma once

#include "Ledgerly/forms/CsvParser.h"
#include "Ledgerly/forms/FormCodes.h"
#include "platform/cstring.h"

#include <cstdint>
#include <optional>

// The target form's cells, by page number (1 up), row and column (1-based).
class GifiImportSink {
public:
    virtual ~GifiImportSink() = default;
    // Whether the form's template has that page; rows bound for a missing
    // page are dropped.
    virtual bool HasPage(int page) const = 0;
    virtual CString GetCellText(int page, int row, int col) const = 0;
    virtual double GetCellValue(int page, int row, int col) const = 0;
    // Entered as typed: a text, an amount with two decimals, a whole number.
    virtual void EnterText(int page, int row, int col, const CString& text) = 0;
    virtual void EnterAmount(int page, int row, int col, double value) = 0;
    virtual void EnterWhole(int page, int row, int col, std::int64_t value) = 0;
    // A GIFI code just entered into its code cell, for the GIFI forms' check
    // (description and section).
    virtual void CheckCode(int page, int row, int col, const CString& code) = 0;
};

class GifiImportPlanner {
public:
    // The largest Schedule 8 file: rows beyond it give message 787.
    static constexpr int kSchedule8MaxRows = 44;

    // target: S100, S101, an S125 copy, S3 (part 1 or 3), S6 or S8; the
    // date format is the dialog's index (0 DD/MM/YYYY, 1 MM/DD/YYYY, 2
    // YYYY/MM/DD).
    GifiImportPlanner(FORM_TYPE target, int part, int dateFormat);

    static bool IsGifiTarget(FORM_TYPE target);
    // Whether the planner knows the target (and part).
    bool IsKnownTarget() const { return m_kind != Kind::None; }
    // The fewest fields the title line must hold.
    int MinColumns() const;

    // One data row, in file order. FALSE once reading is to end (a GIFI row
    // whose code reads 0); the row is then not written.
    bool AddRow(const CsvParser::Row& fields, GifiImportSink& sink);
    // The rows that wrote at least one cell.
    int ImportedRows() const { return m_imported; }
    // A Schedule 8 file held more rows than the table takes.
    bool RowsDropped() const { return m_rowsDropped; }

    // The conversions. An amount: blanks, commas and "$" removed, then an
    // optional sign, digits and a decimal point read up to the first
    // character that cannot continue the number (none reads 0).
    static double ReadAmount(const CString& field);
    // A GIFI code: non-digits dropped from the front, then the digits up to
    // the first non-digit; a long run of digits reads as a code above every
    // range.
    static std::int64_t ReadGifiCode(const CString& field);
    // A date field as a worksheet day number (days since 30 December 1899),
    // or nothing when it is empty, in another format or no calendar date.
    static std::optional<double> ReadDate(const CString& field, int dateFormat);

private:
    enum class Kind { None, Balance, Income, S3Part1, S3Part3, S6, S8 };
    void AddGifiRow(std::int64_t code, const CsvParser::Row& fields, GifiImportSink& sink);
    bool PlaceInGroup(int page, int code, std::int64_t amount, GifiImportSink& sink);
    void AddScheduleRow(const CsvParser::Row& fields, GifiImportSink& sink);
    void AddS3Part1(const CsvParser::Row& fields, GifiImportSink& sink);
    void AddS3Part3(const CsvParser::Row& fields, GifiImportSink& sink);
    void AddS6(const CsvParser::Row& fields, GifiImportSink& sink);
    void AddS8(const CsvParser::Row& fields, GifiImportSink& sink);
    void WriteText(const CsvParser::Row& fields, int field, int row, int col, GifiImportSink& sink);
    void WriteAmount(const CsvParser::Row& fields, int field, int row, int col, bool round,
                     GifiImportSink& sink);
    void WriteDate(const CsvParser::Row& fields, int field, int row, int col, GifiImportSink& sink);

    Kind m_kind = Kind::None;
    int m_dateFormat = 0;
    int m_page = 1;
    int m_row = 0;
    int m_rowNumber = 0;
    int m_imported = 0;
    bool m_wrote = false;
    bool m_rowsDropped = false;
    bool m_balanceSheetIsOpening = false;
};
