// The workbook globals, one family of records per function. Each writes
// through the record writer and finishes what it begins lazily: the next
// Begin (or the caller's Finish) ends the record.
#pragma once

#include "platform/types.h"

#include <string>
#include <vector>

class CWBBook;
class CWBRecordWriter;
class CWBView;

namespace biffw {

constexpr WORD kBofVersion = 0x0600;
constexpr WORD kBofGlobals = 0x0005;
constexpr WORD kBofSheet = 0x0010;

// Engine text (code page 1252) as UTF-16.
std::u16string StructureText(const char* text);
// A u16 character count then the string; the count the record states.
void WriteCountedString(CWBRecordWriter& out, const std::u16string& text);

void WriteBof(CWBRecordWriter& out, WORD type);
// WRITEACCESS and CODEPAGE, then WINDOWPROTECT and PASSWORD.
void WriteExcelFrame(CWBRecordWriter& out);
void WriteWindow1(CWBRecordWriter& out, CWBBook& book);
void WritePrecision(CWBRecordWriter& out, CWBBook& book);
void WriteFonts(CWBRecordWriter& out, CWBBook& book);
void WriteNumberFormats(CWBRecordWriter& out, CWBBook& book);
void WriteCellFormats(CWBRecordWriter& out, CWBBook& book);
void WriteStyles(CWBRecordWriter& out);
void WritePalette(CWBRecordWriter& out, CWBBook& book);
// Answers where each BOUNDSHEET record starts, for the later patch.
std::vector<LONG> WriteBoundSheets(CWBRecordWriter& out, CWBBook& book);
void WriteCountry(CWBRecordWriter& out);
// SUPBOOK with its EXTERNNAMEs per external book, then EXTERNSHEET.
void WriteLinks(CWBRecordWriter& out, CWBBook& book, CWBView* view);
void WriteNames(CWBRecordWriter& out, CWBBook& book, CWBView* view);

// A path as SUPBOOK holds it: code 1 first, drive letters, separators and
// parent folders as control codes.
std::u16string EncodeBookName(const std::u16string& path);

} // namespace biffw
