// The native stream's private records, written: what the engine keeps
// beyond the Excel model. The book's writer puts the first three in the
// globals; the sheet's writer puts WriteSheetSettings right after
// DIMENSIONS. None of them is ever written into an Excel 97 stream.
#pragma once

class CWBBook;
class CWBRecordWriter;
class CWBSheet;
class CWBView;

// The native version (1553).
void WriteNativeVersion(CWBRecordWriter& out);
// The book window's 3-D area and the flags the Excel model has no room for.
void WriteBookSettings(CWBRecordWriter& out, const CWBBook& book);
// Each cell rule in both forms, new then old, then each rule text. A rule
// formula that does not fit the file's form warns through the view and
// throws the file exception.
void WriteCellRules(CWBRecordWriter& out, const CWBBook& book, CWBView* view);
// The sheet's window settings, default formats, heading sizes, sheet text
// and custom headings.
void WriteSheetSettings(CWBRecordWriter& out, const CWBSheet& sheet);
