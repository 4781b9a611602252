// The whole book as a record stream: the globals in their fixed order, then
// each sheet between its BOF and EOF. An Excel 97 stream also gets the
// shared strings, and its sheet list learns where each sheet starts.
#include "engine/core/biff/globals_writer.h"
#include "engine/core/biff/native_writer.h"
#include "engine/core/biff/record_ids.h"
#include "engine/core/biff/record_writer.h"
#include "engine/core/biff/skipped_content.h"
#include "engine/core/biff/sst_writer.h"
#include "engine/core/book/book.h"
#include "engine/core/book/sheet.h"

#include <vector>

namespace {
void WriteEof(CWBRecordWriter& out) {
    out.Begin(biff::kEof);
    out.Finish();
}
} // namespace

void CWBBook::WriteRecords(CWBView* view, CWBRecordWriter& out, int fileType) {
    const bool native = fileType == kFileTypeNative;
    DropUnusedEntries();
    if (SaveSkipsContent(*this, fileType))
        SetOptions(kDataLost);

    biffw::WriteBof(out, biffw::kBofGlobals);
    if (native) {
        WriteNativeVersion(out);
        WriteBookSettings(out, *this);
    } else {
        biffw::WriteExcelFrame(out);
    }
    biffw::WriteWindow1(out, *this);
    if (!native) {
        out.Begin(biff::kDateMode);
        out.U16(0);
    }
    biffw::WritePrecision(out, *this);
    biffw::WriteFonts(out, *this);
    biffw::WriteNumberFormats(out, *this);
    if (native)
        WriteCellRules(out, *this, view);
    biffw::WriteCellFormats(out, *this);
    if (!native)
        biffw::WriteStyles(out);
    biffw::WritePalette(out, *this);
    const std::vector<LONG> sheetEntries = biffw::WriteBoundSheets(out, *this);
    biffw::WriteCountry(out);
    biffw::WriteLinks(out, *this, view);
    biffw::WriteNames(out, *this, view);

    CWBSstWriter sst;
    if (!native) {
        for (int i = 0; i < GetSheetCount(); ++i)
            GetSheet(i)->AddTextsToSst(sst);
        sst.Write(out);
    }
    WriteEof(out);

    std::vector<LONG> sheetStarts;
    for (int i = 0; i < GetSheetCount(); ++i) {
        biffw::WriteBof(out, biffw::kBofSheet);
        sheetStarts.push_back(out.RecordStart());
        GetSheet(i)->WriteRecords(view, out, native ? nullptr : &sst, fileType);
        WriteEof(out);
    }
    if (!native) {
        // The position field follows the BOUNDSHEET header.
        for (size_t i = 0; i < sheetEntries.size(); ++i)
            out.PatchU32(sheetEntries[i] + 4, static_cast<DWORD>(sheetStarts[i]));
    }
}
