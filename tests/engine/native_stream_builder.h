// Native workbook streams built by a test through the engine's own record
// writer in native mode: the head (BOF, the version record when asked, five
// fonts and 21 cell formats with their two native words), the test's own
// globals, one BOUNDSHEET per sheet, then each sheet's records.
#pragma once

#include "engine/core/biff/record_writer.h"
#include "platform/types.h"

#include <functional>
#include <string>
#include <vector>

namespace native_test {

using Records = std::function<void(CWBRecordWriter&)>;

inline void Record(CWBRecordWriter& out, WORD number, const std::string& body) {
    out.Begin(number);
    out.Bytes(body.data(), static_cast<int>(body.size()));
    out.Finish();
}

struct NativeSheet {
    std::u16string name;
    Records records;
};

// version < 0 leaves the version record out.
inline std::string NativeBook(long version, const Records& globals,
                              const std::vector<NativeSheet>& sheets) {
    CWBRecordWriter out(true);
    auto bof = [&](WORD type) {
        out.Begin(0x0809);
        out.U16(0x0600);
        out.U16(type);
        out.U32(6);
        out.Finish();
    };
    bof(5);
    if (version >= 0) {
        out.Begin(0x7EEE);
        out.U32(static_cast<DWORD>(version));
        out.Finish();
    }
    const bool strings = version >= 0x0600;
    for (int i = 0; i < 5; ++i) {
        out.Begin(0x0031);
        out.U16(200);
        out.U16(0);
        out.U16(0x7FFF);
        out.U16(i == 1 ? 700 : 400);
        out.U16(0);
        out.U8(0);
        out.U8(0);
        out.U8(0);
        out.U8(0);
        out.U8(5);
        if (strings)
            out.String(u"Arial");
        else
            out.Bytes("Arial", 5);
        out.Finish();
    }
    for (int i = 0; i < 21; ++i) {
        out.Begin(0x00E0);
        out.U16(0);
        out.U16(0);
        out.U16(i < 15 ? 0xFFF5 : 0x0001);
        out.U16(0x0020);
        for (int w = 0; w < 3; ++w)
            out.U16(0);
        out.U32(0);
        out.U16(64 | (65 << 7));
        out.U16(0); // cell rule
        out.U16(0); // rule text
        out.Finish();
    }
    if (globals)
        globals(out);
    for (const NativeSheet& sheet : sheets) {
        out.Begin(0x0085);
        out.U16(0);
        out.U8(static_cast<BYTE>(sheet.name.size()));
        if (strings) {
            out.String(sheet.name);
        } else {
            for (char16_t c : sheet.name)
                out.U8(static_cast<BYTE>(c));
        }
        out.Finish();
    }
    out.Begin(0x000A);
    out.Finish();
    for (const NativeSheet& sheet : sheets) {
        bof(0x10);
        if (sheet.records)
            sheet.records(out);
        out.Begin(0x000A);
        out.Finish();
    }
    return out.Data();
}

} // namespace native_test
