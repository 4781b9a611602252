// The workbook control's type information: the library's descriptions in
// their stored order, the names of the book's members and the enumerations.
#include "dispatch_test_support.h"

#include "engine/view/automation/type_library.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {
// Lets a unique_ptr give back a COM reference through Release where it would otherwise call
// delete.
struct Released {
    template <class T> void operator()(T* object) const { object->Release(); }
};
template <class T> using Owned = std::unique_ptr<T, Released>;

// Takes over the reference GetTypeInfo gave. If the call fails the pointer stays null, and
// unique_ptr does not run the deleter on null.
Owned<ITypeInfo> TypeAt(ITypeLib& library, UINT index) {
    ITypeInfo* info = nullptr;
    EXPECT_EQ(library.GetTypeInfo(index, &info), S_OK);
    return Owned<ITypeInfo>(info);
}

// Widens character by character, which is right for ASCII names but not for other encodings.
std::u16string Wide(std::string_view text) {
    return std::u16string(text.begin(), text.end());
}
} // namespace

TEST_F(DispatchTest, TheLibraryListsItsTwentyDescriptionsInStoredOrder) {
    ITypeLib* raw = nullptr;
    ASSERT_EQ(LoadBookTypeLib(&raw), S_OK);
    Owned<ITypeLib> library(raw);
    TLIBATTR lib{};
    ASSERT_EQ(library->GetLibAttr(&lib), S_OK);
    EXPECT_STREQ(lib.name, "VELD");
    EXPECT_EQ(GuidToString(lib.guid), CString("{67F88100-0BC8-4041-B023-A2DA67BA72BA}"));
    EXPECT_EQ(lib.lcid, 0x0409u);
    EXPECT_EQ(lib.majorVersion, 1);
    // A dual interface has the flags of a dispatch interface, 0x10 and 0x1000, and 0x40, 0x80 and
    // 0x100 besides.
    constexpr WORD kDual = 0x10 | 0x40 | 0x80 | 0x100 | 0x1000;
    constexpr WORD kDisp = 0x10 | 0x1000;
    // clang-format off
    const struct { const char* name; DWORD first; TYPEKIND kind; WORD flags; DWORD help; } expected[] = {
        {"VELDShowScrollbarConstants", 0x67F8810B, TKIND_ENUM, 0, 16524},
        {"VELDClearTypeConstants", 0x67F88119, TKIND_ENUM, 0, 16508},
        {"VELDFileTypeConstants", 0x67F8811A, TKIND_ENUM, 0, 16513},
        {"VELDBorderConstants", 0x67F88125, TKIND_ENUM, 0, 16503},
        {"VELDBorderStyleConstants", 0x67F88126, TKIND_ENUM, 0, 16504},
        {"VELDBookBorderConstants", 0x67F88139, TKIND_ENUM, 0, 16502},
        {"VELDFormatTypeConstants", 0x67F88137, TKIND_ENUM, 0, 16514},
        {"VELDCharSetConstants", 0x67F8813B, TKIND_ENUM, 0, 16507},
        {"VELDCellAttrConstants", 0x67F8813C, TKIND_ENUM, 0, 16506},
        {"VELDPgSetupAttrConstants", 0x67F8814A, TKIND_ENUM, 0, 16530},
        {"VELDPaperSizeConstants", 0x67F8814B, TKIND_ENUM, 0, 16529},
        {"IVELDRect", 0x67F88140, TKIND_INTERFACE, kDual, 13513},
        {"VELDRect", 0x67F88141, TKIND_COCLASS, 0, 13513},
        {"IVELDFindReplace", 0x67F88147, TKIND_INTERFACE, kDual, 13545},
        {"VELDFindReplace", 0x67F88148, TKIND_COCLASS, 0, 13545},
        {"IVELDBook", 0x67F88101, TKIND_DISPATCH, kDisp, 13501},
        {"DVELDEvents", 0x67F88102, TKIND_DISPATCH, kDisp, 0},
        {"VELDBook", 0x67F88103, TKIND_COCLASS, 0x2 | 0x20, 13501},
        {"IVELDBookView", 0x67F88132, TKIND_DISPATCH, kDisp, 13502},
        {"VELDBookView", 0x67F88131, TKIND_COCLASS, 0x2, 13502},
    };
    // clang-format on
    ASSERT_EQ(library->GetTypeInfoCount(), std::size(expected));
    // Position is part of what is tested, because callers ask for types by index. The rows must
    // stay in the library's order, and the lookups by 18 and 7 further down rely on it as well.
    for (UINT i = 0; i < std::size(expected); ++i) {
        TYPEATTR attr{};
        ASSERT_EQ(TypeAt(*library, i)->GetTypeAttr(&attr), S_OK);
        EXPECT_STREQ(attr.name, expected[i].name) << i;
        EXPECT_EQ(attr.guid.Data1, expected[i].first) << i;
        // The GUIDs differ in their first field alone. Mid(10) skips the brace, eight digits and a
        // dash, leaving the tail they share.
        EXPECT_EQ(GuidToString(attr.guid).Mid(10), CString("0BC8-4041-B023-A2DA67BA72BA}")) << i;
        EXPECT_EQ(attr.typekind, expected[i].kind) << i;
        EXPECT_EQ(attr.typeFlags, expected[i].flags) << i;
        EXPECT_EQ(attr.helpContext, expected[i].help) << i;
    }
    ITypeInfo* none = nullptr;
    // Indexes run from 0 to 19, so 20 is the first one past the end.
    EXPECT_EQ(library->GetTypeInfo(20, &none), TYPE_E_ELEMENTNOTFOUND);
    MEMBERINFO member{};

    // The book view lacks the printing members, has the sheet properties
    // and declares its width and height puts with a result.
    Owned<ITypeInfo> bookView = TypeAt(*library, 18);
    // Index 18 is the IVELDBookView row of the table above.
    std::vector<std::string> viewNames;
    std::string colWidthPut;
    for (UINT i = 0; bookView->GetMember(i, &member) == S_OK; ++i) {
        viewNames.push_back(member.name);
        // A property can have a get and a put under one number, so the kind must be checked as
        // well, or the get's type could be taken.
        if (member.memid == 283 && member.kind == MemberKind::kPropertyPut)
            colWidthPut = member.resultType;
    }
    auto has = [&](const char* name) {
        return std::find(viewNames.begin(), viewNames.end(), name) != viewNames.end();
    };
    EXPECT_FALSE(has("PrintFile"));
    EXPECT_FALSE(has("FormulaSRC"));
    EXPECT_TRUE(has("NumSheets"));
    EXPECT_TRUE(has("Sheet"));
    EXPECT_EQ(colWidthPut, "HRESULT");

    // Two names of the character sets share 129.
    Owned<ITypeInfo> charSets = TypeAt(*library, 7);
    // Index 7 is the VELDCharSetConstants row. Both names must come back, in stored order, so a
    // lookup that keeps one name for each value would fail here.
    std::vector<std::string> at129;
    for (UINT i = 0; charSets->GetMember(i, &member) == S_OK; ++i)
        if (member.value == 129)
            at129.push_back(member.name);
    EXPECT_EQ(at129, (std::vector<std::string>{"VELDHangeulCharSet", "VELDHangulCharSet"}));
}

TEST_F(DispatchTest, NamesFindTheBooksMembersAndNoOthers) {
    ITypeInfo* raw = nullptr;
    ASSERT_EQ(m_dispatch->GetTypeInfo(0, 0, &raw), S_OK);
    Owned<ITypeInfo> book(raw);
    TYPEATTR attr{};
    ASSERT_EQ(book->GetTypeAttr(&attr), S_OK);
    EXPECT_STREQ(attr.name, "IVELDBook");
    std::vector<std::string> names;
    MEMBERINFO member{};
    // GetMember is asked for rising indexes until it stops giving S_OK, so the number of entries
    // need not be known.
    for (UINT i = 0; book->GetMember(i, &member) == S_OK; ++i) {
        // Entries of one name that stand next to each other, such as a property's get and put,
        // count once. The 54 below is therefore a count of names, not of entries.
        if (names.empty() || names.back() != member.name)
            names.push_back(member.name);
        std::u16string wide = Wide(member.name);
        LPOLESTR name = wide.data();
        DISPID id = 0;
        // Each stored name must lead back through the control to the number stored with it, which
        // ties the type information to the dispatch table.
        ASSERT_EQ(m_dispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK) << member.name;
        EXPECT_EQ(id, member.memid) << member.name;
    }
    EXPECT_EQ(names.size(), 54u);
    EXPECT_EQ(names.front(), "NumRC");
    EXPECT_EQ(names.back(), "ShowZeroValues");

    // Parameter names answer their positions; case does not matter.
    std::u16string member279 = u"numrc", col = u"nWSCol";
    // The first entry is the member and the ones after it are its parameters, counted from 0:
    // "numrc" gives 279, and nWSCol, the second parameter, gives 1.
    LPOLESTR both[] = {member279.data(), col.data()};
    DISPID ids[2] = {};
    ASSERT_EQ(m_dispatch->GetIDsOfNames(IID_NULL, both, 2, 0, ids), S_OK);
    EXPECT_EQ(ids[0], 279);
    EXPECT_EQ(ids[1], 1);

    // NumSheets belongs to the book view: the book answers it by number only.
    std::u16string numSheets = u"NumSheets";
    LPOLESTR name = numSheets.data();
    // Starts at 0 so that the DISPID_UNKNOWN written for a name not found can be seen.
    DISPID id = 0;
    EXPECT_EQ(m_dispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(id, DISPID_UNKNOWN);
    // The member still works when called by its number, and the new book has one sheet.
    ASSERT_EQ(Get(105), S_OK);
    EXPECT_EQ(m_result.lVal, 1);
}
