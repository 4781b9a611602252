// Books written as record streams for the writer's tests: the stream in
// memory, its records split out (either header form), and a fixture with
// formulas, names and private folders.
#pragma once

#include "name_test_support.h"
#include "private_folders.h"

#include "engine/core/biff/native_codes.h"
#include "engine/core/biff/record_writer.h"

#include <string>
#include <vector>

namespace book_writer_test {

inline int U16At(const std::string& s, size_t at) {
    return static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8);
}
inline DWORD U32At(const std::string& s, size_t at) {
    return static_cast<DWORD>(U16At(s, at)) | (static_cast<DWORD>(U16At(s, at + 2)) << 16);
}
inline std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty())
            out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

struct Record {
    int number;
    std::string body;
    size_t position; // of the header
};

// Excel 97 headers, or the native form's codes.
inline std::vector<Record> Records(const std::string& stream, bool native) {
    std::vector<Record> records;
    for (size_t at = 0; at < stream.size();) {
        const size_t start = at;
        int number = 0;
        size_t length = 0;
        if (native) {
            const CWBNativeCode& code = NativeCode(static_cast<BYTE>(stream[at++]));
            number = code.number;
            length = code.length;
            if (code.length == kNativeVariable) {
                length = static_cast<unsigned char>(stream[at++]);
                if (length == 255) {
                    length = static_cast<size_t>(U16At(stream, at));
                    at += 2;
                }
            }
        } else {
            number = U16At(stream, at);
            length = static_cast<size_t>(U16At(stream, at + 2));
            at += 4;
        }
        records.push_back({number, stream.substr(at, length), start});
        at += length;
    }
    return records;
}

inline std::vector<Record> OfNumber(const std::vector<Record>& records, int number) {
    std::vector<Record> out;
    for (const Record& r : records)
        if (r.number == number)
            out.push_back(r);
    return out;
}

// The globals alone: the records up to the first EOF.
inline std::vector<Record> Globals(const std::vector<Record>& records) {
    std::vector<Record> out;
    for (const Record& r : records) {
        out.push_back(r);
        if (r.number == 0x000A)
            break;
    }
    return out;
}

} // namespace book_writer_test

// A view that keeps the warnings it is asked to show.
class WarningView : public CWBView {
public:
    void WarningBox(const char* text, CWBView*) override { warnings.emplace_back(text); }
    std::vector<std::string> warnings;
};

class BookWriterBase : public NameBookTest {
protected:
    std::string Stream(int fileType, CWBView* view = nullptr) {
        CWBRecordWriter out(fileType == CWBBook::kFileTypeNative);
        book->WriteRecords(view, out, fileType);
        out.Finish();
        return out.Data();
    }
    std::vector<book_writer_test::Record> Written(int fileType) {
        return book_writer_test::Records(Stream(fileType), fileType == CWBBook::kFileTypeNative);
    }

    PrivateFolders m_folders;
};
