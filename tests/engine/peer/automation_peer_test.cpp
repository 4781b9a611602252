// The automation values against Python: the type library's GUIDs against
// the uuid module's text and byte order, and texts read as numbers against
// float() and int().
#include "peer_support.h"

#include "engine/view/automation/type_library.h"
#include "platform/automation.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {
// Bytes come out in memory order, high half first, so the bytes 0x0A 0x3F give "0A3F". Nothing is
// reordered, which lets the same helper show a GUID's layout and carry test texts to the Python
// script.
std::string Hex(const void* bytes, size_t size) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < size; ++i) {
        unsigned char b = static_cast<const unsigned char*>(bytes)[i];
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}
} // namespace

TEST(AutomationPeerTest, TypeLibraryGuidsMatchTheUuidModule) {
    std::vector<std::string> lines = RunPythonOracle("automation_values.py", "guids");
    ITypeLib* library = nullptr;
    ASSERT_EQ(LoadBookTypeLib(&library), S_OK);
    // The first line speaks of the library itself and each later one of a type info, hence the + 1
    // here and the i - 1 in the loop.
    ASSERT_EQ(lines.size(), library->GetTypeInfoCount() + 1);
    for (UINT i = 0; i < lines.size(); ++i) {
        std::istringstream fields(lines[i]);
        std::string name, text, bytes;
        fields >> name >> text >> bytes;
        GUID guid{};
        if (i == 0) {
            TLIBATTR attr{};
            ASSERT_EQ(library->GetLibAttr(&attr), S_OK);
            EXPECT_EQ(name, attr.name);
            guid = attr.guid;
        } else {
            ITypeInfo* info = nullptr;
            ASSERT_EQ(library->GetTypeInfo(i - 1, &info), S_OK);
            TYPEATTR attr{};
            ASSERT_EQ(info->GetTypeAttr(&attr), S_OK);
            info->Release();
            EXPECT_EQ(name, attr.name);
            guid = attr.guid;
        }
        EXPECT_EQ(std::string(GuidToString(guid).GetString()), text) << name;
        // The text form alone would not show the layout: the first three GUID fields are written
        // most significant digit first, while a little-endian machine stores them with the low
        // byte first. The raw bytes are therefore compared as well.
        EXPECT_EQ(Hex(&guid, sizeof guid), bytes) << name;
    }
    library->Release();
}

TEST(AutomationPeerTest, TextsReadAsNumbersLikeFloatAndInt) {
    const char* texts[] = {
        "12",          " 12 ",        "\t-7\t",      "+7",         "0",
        "-0",          "1.5",         "-0.25",       ".5",         "5.",
        "1e3",         "1E-2",        "  3.5e+2  ",  "2147483647", "2147483648",
        "-2147483648", "-2147483649", "99999999999", "-1e-300",    "1.7976931348623157e308",
        "abc",         "12a",         "1 2",         "0x10",       "",
        " ",           "1e",          "--1",         "+-1",        "1e+",
        ".",           "e5"};
    std::string arguments = "numbers";
    // Sent as hex, blanks, tabs and signs survive the splitting of the argument string: " 12 "
    // travels as 20313220. An empty text has no digits, so it goes as a quoted empty word to keep
    // its place in the list.
    for (const char* text : texts)
        arguments +=
            " " + (std::strlen(text) == 0 ? std::string("''") : Hex(text, std::strlen(text)));
    std::vector<std::string> lines = RunPythonOracle("automation_values.py", arguments);
    ASSERT_EQ(lines.size(), std::size(texts));
    for (size_t i = 0; i < lines.size(); ++i) {
        std::istringstream fields(lines[i]);
        std::string floatWord, floatValue, intWord, intValue;
        fields >> floatWord >> floatValue >> intWord >> intValue;
        // Widening char by char is enough because the texts are all ASCII.
        std::u16string wide(texts[i], texts[i] + std::strlen(texts[i]));
        VARIANT source{};
        source.vt = VT_BSTR;
        source.bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
        VARIANT number{};
        HRESULT asDouble = VariantChangeType(&number, &source, 0, VT_R8);
        if (floatValue == "error") {
            EXPECT_EQ(asDouble, DISP_E_TYPEMISMATCH) << '"' << texts[i] << '"';
        } else {
            ASSERT_EQ(asDouble, S_OK) << '"' << texts[i] << '"';
            // Compared without tolerance: both sides must round to the same double.
            EXPECT_EQ(number.dblVal, std::strtod(floatValue.c_str(), nullptr)) << texts[i];
        }
        VARIANT integer{};
        HRESULT asLong = VariantChangeType(&integer, &source, 0, VT_I4);
        if (intValue != "error") {
            long long expected = std::strtoll(intValue.c_str(), nullptr, 10);
            // 2147483647 fits and 2147483648 must overflow. The length test also rules out any
            // integer text of 19 characters or more, whatever strtoll made of it.
            bool fits = expected >= INT32_MIN && expected <= INT32_MAX && intValue.size() < 19;
            EXPECT_EQ(asLong, fits ? S_OK : DISP_E_OVERFLOW) << texts[i];
            if (fits) {
                EXPECT_EQ(integer.lVal, expected) << texts[i];
            }
        } else if (floatValue == "error") {
            // A text that float() takes and int() refuses, such as "1.5", reaches neither branch,
            // as Python gives no integer to compare with.
            EXPECT_EQ(asLong, DISP_E_TYPEMISMATCH) << '"' << texts[i] << '"';
        }
        VariantClear(&source);
    }
}
