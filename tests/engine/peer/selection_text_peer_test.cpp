// The data object's CF_TEXT of a loaded Gnumeric workbook against
// Gnumeric's own raw, tab-separated export of the same sheet: texts equal,
// numbers equal by value (the export writes 17 digits).
#include "peer_support.h"

#include "../control_test_support.h"

#include "engine/view/iface_rows_cols.h"
#include "engine/view/iface_view.h"
#include "platform/clipboard.h"
#include "platform/cstring.h"
#include "platform/data_object.h"
#include "platform/globalmem.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

// Empty fields are kept, so columns stay in step: "a", tab, tab, "b" gives three parts. A text
// ending in the separator gives a last empty part, and an empty text gives one empty part. The
// separator must not be empty, or the search would never advance.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos;
         start = at + separator.size())
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// The whole text must be a number: "12a" fails because strtod stops at the 'a'. An empty text is
// refused first, since strtod would stop at its terminator and it would pass as 0. The value may
// be written even when the answer is false.
bool AsNumber(const std::string& text, double& value) {
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return *end == '\0';
}

// Our names of the error values and Gnumeric's.
std::string ErrorName(const std::string& ours) {
    static const std::pair<const char*, const char*> names[] = {
        {"!NUL", "#NULL!"}, {"!DIVZRO", "#DIV/0!"}, {"!VAL", "#VALUE!"}, {"!REF", "#REF!"},
        {"!NME", "#NAME?"}, {"!NUM", "#NUM!"},      {"!NA", "#N/A"}};
    for (const auto& [mine, theirs] : names)
        if (ours == mine)
            return theirs;
    // A text that is no error name passes through unchanged, which lets SameField call this on any
    // field.
    return ours;
}

// Ours in Windows-1252, theirs in UTF-8; a text the code page cannot hold
// is not compared.
bool SameField(const std::string& ours, const std::string& theirs) {
    if (ErrorName(ours) == theirs)
        return true;
    double a = 0, b = 0;
    // The tolerance is relative above 1 and absolute below: 5000000 may differ by 0.005, while
    // 0.001 may differ by 1e-9.
    if (AsNumber(ours, a) && AsNumber(theirs, b))
        return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b));
    // A character lost on the way through CString makes the round trip differ, which is how such a
    // text is recognised.
    if (CString::FromUtf8(theirs).ToUtf8() != theirs)
        return true;
    return CString(ours.c_str()).ToUtf8() == theirs;
}

} // namespace

// Selects from row 1, column 1 to the last used cell, takes the selection as CF_TEXT through the
// control's IDataObject, and compares it field by field with the oracle's lines.
TEST_F(ControlTest, SelectionTextEqualsGnumericsRawExport) {
    const std::string book = HARBINLOW_SOURCE_DIR "/tests/fixtures/xls/gnumeric-biff8.xls";
    CWBOleControl* control = MakeControl();
    int fileType = 0;
    ASSERT_EQ(control->Dispatch().Control().Load(book.c_str(), &fileType), WBERR_NONE);
    LONG lastRow = 0, lastCol = 0;
    ASSERT_EQ(GetLastRow(control->View(), &lastRow), WBERR_NONE);
    ASSERT_EQ(GetLastCol(control->View(), &lastCol), WBERR_NONE);
    ASSERT_EQ(SelectRangeOnly(control->View(), 1, 1, lastRow, lastCol), WBERR_NONE);
    IDataObject* data = nullptr;
    ASSERT_EQ(control->QueryInterface(IID_IDataObject, reinterpret_cast<void**>(&data)), S_OK);
    FORMATETC format{CF_TEXT, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    ASSERT_EQ(data->GetData(&format, &medium), S_OK);
    // The text is copied into a string while the memory is locked, because ReleaseStgMedium frees
    // that memory below.
    std::string ours(static_cast<const char*>(GlobalLock(medium.hGlobal)));
    GlobalUnlock(medium.hGlobal);
    ReleaseStgMedium(&medium);
    data->Release();

    std::vector<std::string> theirs =
        RunPythonOracle("selection_text.py", book + " " + (m_folders.Work() / "gnumeric").string());
    std::vector<std::string> rows = Split(ours, "\r\n");
    // Each row ends in "\r\n", the last one too, so Split leaves an empty part at the end. It is
    // removed before the rows are counted: "a\r\nb\r\n" splits into three parts for two rows.
    ASSERT_EQ(rows.back(), "");
    rows.pop_back();
    ASSERT_EQ(rows.size(), theirs.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        std::vector<std::string> a = Split(rows[r], "\t"), b = Split(theirs[r], "\t");
        // Stops on unequal field counts, because the loop below indexes b by a's columns.
        ASSERT_EQ(a.size(), b.size()) << "row " << r;
        for (size_t c = 0; c < a.size(); ++c)
            EXPECT_TRUE(SameField(a[c], b[c]))
                << "row " << r << " column " << c << ": ours " << a[c] << ", Gnumeric " << b[c];
    }
}
