// The sheet's page setup as records: printed headings and gridlines, fit
// to pages, manual breaks, header and footer, margins, centring, the
// printer's data (PLS, while a default printer is known) and SETUP.
#include "engine/core/biff/record_ids.h"
#include "engine/core/biff/record_writer.h"
#include "engine/core/biff/sheet_writer_parts.h"
#include "engine/core/book/printer_defaults.h"
#include "engine/core/book/sheet.h"
#include "platform/globalmem.h"
#include "platform/print_types.h"

#include <cstddef>
#include <cstring>

namespace {

WORD FlagWord(const PrintInfo& print, WORD flag) {
    return (print.flags & flag) != 0 ? 1 : 0;
}

void WriteFlagRecord(CWBRecordWriter& out, WORD number, WORD value) {
    out.Begin(number);
    out.U16(value);
    out.Finish();
}

// Rows break across all columns, columns down all rows.
void WriteBreaks(CWBRecordWriter& out, WORD number, const PageBreaks& breaks, WORD lastOther) {
    if (breaks.GetCount() == 0)
        return;
    out.Begin(number);
    out.U16(static_cast<WORD>(breaks.GetCount()));
    for (int i = 0; i < breaks.GetCount(); ++i) {
        out.U16(static_cast<WORD>(breaks[i]));
        out.U16(0);
        out.U16(lastOther);
    }
    out.Finish();
}

void WriteHeaderText(CWBRecordWriter& out, WORD number, const CString& text) {
    out.Begin(number);
    if (!text.IsEmpty()) {
        const std::u16string wide = EngineTextToWide(text.GetString(), 1252);
        out.U16(static_cast<WORD>(wide.size()));
        out.String(wide);
    }
    out.Finish();
}

// A 32-character name field of the device mode as UTF-16.
void WriteWideName(CWBRecordWriter& out, const BYTE* name, size_t size) {
    const size_t length = strnlen(reinterpret_cast<const char*>(name), size);
    std::u16string wide =
        EngineTextToWide(std::string(reinterpret_cast<const char*>(name), length).c_str(), 1252);
    wide.resize(size, u'\0');
    for (char16_t c : wide)
        out.U16(static_cast<WORD>(c));
}

// The page setup's device mode as its UTF-16 form: both names widened,
// the rest copied as it stands.
void WritePrinterData(CWBRecordWriter& out, PrintInfo& print) {
    const CWSPrinterDefaults* defaults = ThePrinterDefaults();
    if (defaults == nullptr || defaults->GetDefaultDevMode() == nullptr ||
        (print.flags & PrintInfo::kNoPrinterData) != 0)
        return;
    HGLOBAL block = print.GetDevMode();
    const DEVMODEA* mode = LockCheckedDevMode(block);
    if (mode == nullptr)
        return;
    const auto* bytes = reinterpret_cast<const BYTE*>(mode);
    constexpr size_t kFormAt = offsetof(DEVMODEA, dmFormName);
    constexpr size_t kAfterForm = offsetof(DEVMODEA, dmLogPixels);
    const size_t total = size_t(mode->dmSize) + mode->dmDriverExtra;
    out.Begin(biff::kPls);
    out.U16(0);
    WriteWideName(out, mode->dmDeviceName, CCHDEVICENAME);
    out.Bytes(bytes + CCHDEVICENAME, static_cast<int>(kFormAt - CCHDEVICENAME));
    BYTE form[CCHFORMNAME] = {};
    if (total >= kAfterForm)
        std::memcpy(form, mode->dmFormName, CCHFORMNAME);
    WriteWideName(out, form, CCHFORMNAME);
    if (total > kAfterForm)
        out.Bytes(bytes + kAfterForm, static_cast<int>(total - kAfterForm));
    out.Finish();
    GlobalUnlock(block);
}

void WriteSetup(CWBRecordWriter& out, const PrintInfo& print) {
    WORD option = 0;
    if ((print.flags & PrintInfo::kAcrossThenDown) != 0)
        option |= 0x01;
    if ((print.flags & PrintInfo::kLandscape) == 0)
        option |= 0x02;
    if ((print.flags & PrintInfo::kNoPrinterData) != 0)
        option |= 0x04;
    if ((print.flags & PrintInfo::kBlackAndWhite) != 0)
        option |= 0x08;
    if ((print.flags & PrintInfo::kAutoFirstPage) == 0)
        option |= 0x80;
    out.Begin(biff::kSetup);
    out.U16(print.paperSize);
    out.U16(print.scale);
    out.U16(print.firstPage);
    out.U16(print.pagesWide);
    out.U16(print.pagesTall);
    out.U16(option);
    out.U16(print.quality);
    out.U16(print.yResolution);
    out.F64(print.margins[PrintInfo::kHeader]);
    out.F64(print.margins[PrintInfo::kFooter]);
    out.U16(print.copies);
    out.Finish();
}
} // namespace

void WritePrintFlags(const CWBSheetWriteContext& ctx) {
    const PrintInfo& print = ctx.sheet.GetPrintInfo();
    WriteFlagRecord(ctx.out, biff::kPrintHeaders,
                    (print.flags & (PrintInfo::kRowHeadings | PrintInfo::kColHeadings)) != 0 ? 1
                                                                                             : 0);
    WriteFlagRecord(ctx.out, biff::kPrintGridLines, FlagWord(print, PrintInfo::kGridLines));
}

void WritePageSetup(const CWBSheetWriteContext& ctx) {
    PrintInfo& print = ctx.sheet.GetPrintInfo();
    CWBRecordWriter& out = ctx.out;
    WriteFlagRecord(out, biff::kWsBool,
                    (print.flags & PrintInfo::kFitToPages) != 0 ? 0x05C1 : 0x04C1);
    WriteBreaks(out, biff::kHorizontalPageBreaks, print.rowBreaks, 255);
    WriteBreaks(out, biff::kVerticalPageBreaks, print.colBreaks, 0xFFFF);
    WriteHeaderText(out, biff::kHeader, print.header);
    WriteHeaderText(out, biff::kFooter, print.footer);
    const WORD marginRecords[] = {biff::kLeftMargin, biff::kRightMargin, biff::kTopMargin,
                                  biff::kBottomMargin};
    const int margins[] = {PrintInfo::kLeft, PrintInfo::kRight, PrintInfo::kTop,
                           PrintInfo::kBottom};
    for (int i = 0; i < 4; ++i) {
        out.Begin(marginRecords[i]);
        out.F64(print.margins[margins[i]]);
        out.Finish();
    }
    WriteFlagRecord(out, biff::kHCenter, FlagWord(print, PrintInfo::kCenterAcross));
    WriteFlagRecord(out, biff::kVCenter, FlagWord(print, PrintInfo::kCenterDown));
    WritePrinterData(out, print);
    WriteSetup(out, print);
}
