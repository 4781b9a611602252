// The pieces of CWBSheet::WriteRecords, one file per record family. Each
// writes its records in the order the sheet's substream needs them.
#pragma once

#include "platform/types.h"

#include <string>

class CWBBook;
class CWBRecordWriter;
class CWBSheet;
class CWBSstWriter;
class CWBView;

struct CWBSheetWriteContext {
    CWBSheet& sheet;
    CWBBook& book;
    CWBView* view;
    CWBRecordWriter& out;
    CWBSstWriter* sst;
    bool excel; // an Excel 97 stream; else the native form
};

// PRINTHEADERS and PRINTGRIDLINES.
void WritePrintFlags(const CWBSheetWriteContext& ctx);
// WSBOOL, page breaks, header and footer, margins, centring and SETUP.
void WritePageSetup(const CWBSheetWriteContext& ctx);
// COLINFO for every column run.
void WriteColumnInfo(const CWBSheetWriteContext& ctx);
// A column width as the file holds it: Excel 97 files keep character
// units when the book holds twips.
WORD FileColumnWidth(const CWBSheetWriteContext& ctx, WORD width);
// ROW records: rows with cells or their own settings.
void WriteRowRecords(const CWBSheetWriteContext& ctx);
// The cell records, row by row and column by column.
void WriteCells(const CWBSheetWriteContext& ctx);
// WINDOW2, PANE and SELECTION.
void WriteWindow(const CWBSheetWriteContext& ctx);

// Engine text in UTF-16 through a code page.
std::u16string EngineTextToWide(const char* text, UINT codePage);
// A cell text in UTF-16 by the character set of its format's font: the
// symbol set maps each byte to one character.
std::u16string CellTextToWide(CWBBook& book, WORD format, const char* text);
