/*
 * Describes the control's automation interface from tables in memory, without a registered type
 * library. Each row of kTypes is one type; TypeModel expands it into a list of members, taken from
 * constants, from the shared member table or from fixed entries. ModelOf builds all the models on
 * first use and keeps them for the life of the process, so type info objects hold only references
 * and the pointers they hand out stay valid. Callers enter through the three functions at the end,
 * and dispatch objects use GetIDsOfNames to turn script names into ids. Ids and GUIDs here must
 * agree with the code that implements the objects.
 */
#include "engine/view/automation/type_library.h"

#include "engine/view/automation/member_table.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace {
// One named value of an enumeration; both parts are published as a constant member, so changing
// either changes what clients see.
struct EnumConstant {
    const char* name;
    LONG value;
};

constexpr EnumConstant kShowScrollbarConstants[] = {
    {"VELD_off", 0}, {"VELD_on", 1}, {"VELD_auto", 2}};
constexpr EnumConstant kClearTypeConstants[] = {
    {"VELDClearDlg", 0}, {"VELDClearAll", 1}, {"VELDClearFormats", 2}, {"VELDClearValues", 3}};
constexpr EnumConstant kFileTypeConstants[] = {{"VELDFileExcel97", 11}};
// The two inside borders are negative, which leaves 0 to 3 for the four outer edges.
constexpr EnumConstant kBorderConstants[] = {{"VELDHInsideBorder", -2}, {"VELDVInsideBorder", -1},
                                             {"VELDTopBorder", 0},      {"VELDLeftBorder", 1},
                                             {"VELDBottomBorder", 2},   {"VELDRightBorder", 3}};
constexpr EnumConstant kBorderStyleConstants[] = {{"VELDBorderNone", 0},
                                                  {"VELDBorderThin", 1},
                                                  {"VELDBorderMedium", 2},
                                                  {"VELDBorderDashed", 3},
                                                  {"VELDBorderDotted", 4},
                                                  {"VELDBorderThick", 5},
                                                  {"VELDBorderDouble", 6},
                                                  {"VELDBorderHair", 7},
                                                  {"VELDBorderMediumDashed", 8},
                                                  {"VELDBorderDashDot", 9},
                                                  {"VELDBorderMediumDashDot", 10},
                                                  {"VELDBorderDashDotDot", 11},
                                                  {"VELDBorderMediumDashDotDot", 12},
                                                  {"VELDBorderSlantedDashDot", 13}};
constexpr EnumConstant kBookBorderConstants[] = {{"VELDBookBorderNone", 0},
                                                 {"VELDBookBorderThin", 1}};
constexpr EnumConstant kFormatTypeConstants[] = {{"VELDNoType", -1},        {"VELDGeneralType", 0},
                                                 {"VELDNumberType", 1},     {"VELDCurrencyType", 2},
                                                 {"VELDDateType", 3},       {"VELDDateTimeType", 4},
                                                 {"VELDPercentType", 5},    {"VELDFractionType", 6},
                                                 {"VELDScientificType", 7}, {"VELDStringType", 8}};
// The values are the Windows font character set codes. Hangeul and Hangul are two spellings of the
// same code, 129, so a value does not lead back to a single name.
constexpr EnumConstant kCharSetConstants[] = {
    {"VELDAnsiCharSet", 0},          {"VELDSymbolCharSet", 2},       {"VELDShiftJisCharSet", 128},
    {"VELDHangeulCharSet", 129},     {"VELDHangulCharSet", 129},     {"VELDGB2312CharSet", 134},
    {"VELDChineseBig5CharSet", 136}, {"VELDOemCharSet", 255},        {"VELDJohabCharSet", 130},
    {"VELDHebrewCharSet", 177},      {"VELDArabicCharSet", 178},     {"VELDGreekCharSet", 161},
    {"VELDTurkishCharSet", 162},     {"VELDVietnameseCharSet", 163}, {"VELDThaiCharSet", 222},
    {"VELDEastEuropeCharSet", 238},  {"VELDRussianCharSet", 204},    {"VELDMacCharSet", 77},
    {"VELDBalticCharSet", 186}};
// The numbering starts at 8, not 0, and runs without gaps to 27.
constexpr EnumConstant kCellAttrConstants[] = {
    {"VELDCellAlignHorizontal", 8},   {"VELDCellWordWrap", 9},
    {"VELDCellAlignVertical", 10},    {"VELDCellFontName", 11},
    {"VELDCellFontCharSet", 12},      {"VELDCellFontSize", 13},
    {"VELDCellFontBold", 14},         {"VELDCellFontItalic", 15},
    {"VELDCellFontUnderline", 16},    {"VELDCellFontStrikeout", 17},
    {"VELDCellFontColor", 18},        {"VELDCellNumberFormat", 19},
    {"VELDCellPatternStyle", 20},     {"VELDCellPatternFG", 21},
    {"VELDCellPatternBG", 22},        {"VELDCellProtectionLocked", 23},
    {"VELDCellProtectionHidden", 24}, {"VELDCellValidationRule", 25},
    {"VELDCellValidationText", 26},   {"VELDCellMergeCells", 27}};
constexpr EnumConstant kPgSetupAttrConstants[] = {
    {"VELDPgSetupLandscape", 0},       {"VELDPgSetupFitPages", 1},
    {"VELDPgSetupScale", 2},           {"VELDPgSetupPagesWide", 3},
    {"VELDPgSetupPagesTall", 4},       {"VELDPgSetupPaperSize", 5},
    {"VELDPgSetupFirstPageNumber", 6}, {"VELDPgSetupAutoPageNumber", 7},
    {"VELDPgSetupLeftMargin", 8},      {"VELDPgSetupTopMargin", 9},
    {"VELDPgSetupRightMargin", 10},    {"VELDPgSetupBottomMargin", 11},
    {"VELDPgSetupHeaderMargin", 12},   {"VELDPgSetupFooterMargin", 13},
    {"VELDPgSetupCenterHoriz", 14},    {"VELDPgSetupCenterVert", 15},
    {"VELDPgSetupHeader", 16},         {"VELDPgSetupFooter", 17},
    {"VELDPgSetupGridLines", 18},      {"VELDPgSetupBlackAndWhite", 19},
    {"VELDPgSetupRowHeadings", 20},    {"VELDPgSetupColHeadings", 21},
    {"VELDPgSetupLeftToRight", 22},    {"VELDPgSetupPrintArea", 23},
    {"VELDPgSetupPrintTitles", 24}};
// The values 1 to 41 equal the Windows DMPAPER codes, so their order and numbering are not free to
// change.
constexpr EnumConstant kPaperSizeConstants[] = {{"VELDPaperLetter", 1},
                                                {"VELDPaperLetterSmall", 2},
                                                {"VELDPaperTabloid", 3},
                                                {"VELDPaperLedger", 4},
                                                {"VELDPaperLegal", 5},
                                                {"VELDPaperStatement", 6},
                                                {"VELDPaperExecutive", 7},
                                                {"VELDPaperA3", 8},
                                                {"VELDPaperA4", 9},
                                                {"VELDPaperA4Small", 10},
                                                {"VELDPaperA5", 11},
                                                {"VELDPaperB4", 12},
                                                {"VELDPaperB5", 13},
                                                {"VELDPaperFolio", 14},
                                                {"VELDPaperQuarto", 15},
                                                {"VELDPaper10x14", 16},
                                                {"VELDPaper11x17", 17},
                                                {"VELDPaperNote", 18},
                                                {"VELDPaperEnv9", 19},
                                                {"VELDPaperEnv10", 20},
                                                {"VELDPaperEnv11", 21},
                                                {"VELDPaperEnv12", 22},
                                                {"VELDPaperEnv14", 23},
                                                {"VELDPaperCSheet", 24},
                                                {"VELDPaperDSheet", 25},
                                                {"VELDPaperESheet", 26},
                                                {"VELDPaperEnvDL", 27},
                                                {"VELDPaperEnvC5", 28},
                                                {"VELDPaperEnvC3", 29},
                                                {"VELDPaperEnvC4", 30},
                                                {"VELDPaperEnvC6", 31},
                                                {"VELDPaperEnvC65", 32},
                                                {"VELDPaperEnvB4", 33},
                                                {"VELDPaperEnvB5", 34},
                                                {"VELDPaperEnvB6", 35},
                                                {"VELDPaperEnvItaly", 36},
                                                {"VELDPaperEnvMonarch", 37},
                                                {"VELDPaperEnvPersonal", 38},
                                                {"VELDPaperFanfoldUS", 39},
                                                {"VELDPaperFanfoldStdGerman", 40},
                                                {"VELDPaperFanfoldLglGerman", 41}};

// Every GUID of the library differs only in its first group.
constexpr GUID LibraryGuid(DWORD first) {
    // Interface ids defined elsewhere have to follow the same pattern, since GetTypeInfoOfGuid
    // compares whole GUIDs. 0x67F88140, for example, yields exactly IID_IVELDRect.
    return {first, 0x0BC8, 0x4041, {0xB0, 0x23, 0xA2, 0xDA, 0x67, 0xBA, 0x72, 0xBA}};
}

// Which members a description lists.
enum class TypeMembers {
    kNone,
    kConstants,
    kBook,
    kBookView,
    kRect,
    kFindReplace,
};

// One row of the library. The constants pointer and count are used only when members is
// kConstants, which is why they have defaults and the other rows leave them out.
struct TypeDesc {
    const char* name;
    DWORD guidFirst;
    TYPEKIND kind;
    WORD flags;
    DWORD helpContext;
    // Null and a single space are distinct values here, and both are passed on to the caller as
    // they stand.
    const char* documentation;
    TypeMembers members;
    const EnumConstant* constants = nullptr;
    size_t constantCount = 0;
};

// For interfaces described as TKIND_INTERFACE that can also be called through IDispatch; the
// rectangle and the search use it.
constexpr WORD kDualFlags = TYPEFLAG_FHIDDEN | TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE |
                            TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE;
// For the types described as TKIND_DISPATCH, which are reached through IDispatch only.
constexpr WORD kDispFlags = TYPEFLAG_FHIDDEN | TYPEFLAG_FDISPATCHABLE;

// Builds a row from one name in three ways: BorderConstants becomes the text
// "VELDBorderConstants", the array kBorderConstants and that array's size. The documentation is
// null, so VELDFileTypeConstants, which has a space there, is written out in full.
#define ENUM_TYPE(name, guid, help)                                                                \
    {                                                                                              \
        "VELD" #name, guid, TKIND_ENUM, 0, help, nullptr, TypeMembers::kConstants, k##name,        \
            std::size(k##name)                                                                     \
    }

// In the library's stored order.
const TypeDesc kTypes[] = {
    ENUM_TYPE(ShowScrollbarConstants, 0x67F8810B, 16524),
    ENUM_TYPE(ClearTypeConstants, 0x67F88119, 16508),
    {"VELDFileTypeConstants", 0x67F8811A, TKIND_ENUM, 0, 16513, " ", TypeMembers::kConstants,
     kFileTypeConstants, std::size(kFileTypeConstants)},
    ENUM_TYPE(BorderConstants, 0x67F88125, 16503),
    ENUM_TYPE(BorderStyleConstants, 0x67F88126, 16504),
    ENUM_TYPE(BookBorderConstants, 0x67F88139, 16502),
    ENUM_TYPE(FormatTypeConstants, 0x67F88137, 16514),
    ENUM_TYPE(CharSetConstants, 0x67F8813B, 16507),
    ENUM_TYPE(CellAttrConstants, 0x67F8813C, 16506),
    ENUM_TYPE(PgSetupAttrConstants, 0x67F8814A, 16530),
    ENUM_TYPE(PaperSizeConstants, 0x67F8814B, 16529),
    {"IVELDRect", 0x67F88140, TKIND_INTERFACE, kDualFlags, 13513, nullptr, TypeMembers::kRect},
    {"VELDRect", 0x67F88141, TKIND_COCLASS, 0, 13513, nullptr, TypeMembers::kNone},
    {"IVELDFindReplace", 0x67F88147, TKIND_INTERFACE, kDualFlags, 13545, nullptr,
     TypeMembers::kFindReplace},
    {"VELDFindReplace", 0x67F88148, TKIND_COCLASS, 0, 13545, nullptr, TypeMembers::kNone},
    {"IVELDBook", 0x67F88101, TKIND_DISPATCH, kDispFlags, 13501, nullptr, TypeMembers::kBook},
    {"DVELDEvents", 0x67F88102, TKIND_DISPATCH, kDispFlags, 0, "Event interface for VELD",
     TypeMembers::kNone},
    {"VELDBook", 0x67F88103, TKIND_COCLASS, TYPEFLAG_FCANCREATE | TYPEFLAG_FCONTROL, 13501, "VELD",
     TypeMembers::kNone},
    {"IVELDBookView", 0x67F88132, TKIND_DISPATCH, kDispFlags, 13502, " ", TypeMembers::kBookView},
    {"VELDBookView", 0x67F88131, TKIND_COCLASS, TYPEFLAG_FCANCREATE, 13502, nullptr,
     TypeMembers::kNone},
};
#undef ENUM_TYPE

// The position of IVELDBook in kTypes, counting from 0: eleven enumerations, then the rectangle
// pair and the search pair, make 15. Adding or removing a row before it means changing this number
// too.
constexpr size_t kBookTypeIndex = 15;

// The members of one description, with the texts their parameters were
// parsed into.
struct TypeModel {
    // Each entry points into params and texts below, so a copied model would still point into the
    // one it was copied from.
    std::vector<MEMBERINFO> members;
    // A deque does not move its elements when it grows at the end, so addresses taken from earlier
    // entries stay valid.
    std::deque<std::vector<PARAMINFO>> params;
    // Also a deque for that reason: a short string may hold its characters inside the object, and
    // moving it in a growing vector would break the pointers from Keep.
    std::deque<std::string> texts;

    // Makes a terminated copy, since a string_view cut from the middle of a declaration has no
    // terminator of its own.
    const char* Keep(std::string_view text) { return texts.emplace_back(text).c_str(); }

    // "type name [out], type name" into parameters.
    std::vector<PARAMINFO> Parse(const char* declaration) {
        std::vector<PARAMINFO> out;
        // A null declaration counts as an empty one and yields no parameters.
        std::string_view rest = declaration != nullptr ? declaration : "";
        while (!rest.empty()) {
            size_t comma = rest.find(", ");
            std::string_view one = rest.substr(0, comma);
            rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 2);
            bool isOut = one.ends_with(" [out]");
            if (isOut)
                one.remove_suffix(6);
            // Splits at the last space, so a type may contain spaces itself. "VARIANT_BOOL* pFound
            // [out]" first loses its six-character suffix, then gives the name "pFound" and the
            // type "VARIANT_BOOL*".
            size_t space = one.rfind(' ');
            out.push_back({Keep(one.substr(space + 1)), Keep(one.substr(0, space)), isOut});
        }
        return out;
    }

    void Add(DISPID id, MemberKind kind, const char* name, const char* help, DWORD context,
             std::vector<PARAMINFO> list, const char* result) {
        // The list is stored first and the member then points at the stored copy; the argument
        // itself is gone when this returns.
        const std::vector<PARAMINFO>& kept = params.emplace_back(std::move(list));
        members.push_back({id, kind, name, help, context, static_cast<UINT>(kept.size()),
                           kept.data(), result, 0});
    }

    // Turns one row of the member table into one or two members. A property variable gives a
    // single property, a method a single method, and any other property a get followed by a put
    // under the same id.
    void AddNamed(const MemberDesc& row, bool bookView) {
        const MemberName& n = row.named;
        // For the book view only id 1426 has help text, a single space, and the rest have null.
        // For the book, a row without help text gets a space.
        const char* help = bookView ? (row.id == 1426 ? " " : nullptr)
                                    : (n.helpString != nullptr ? n.helpString : " ");
        if ((n.where & kPropertyVariable) != 0) {
            Add(row.id, MemberKind::kProperty, n.name, help, n.helpContext, {}, n.result);
        } else if (!row.IsProperty()) {
            Add(row.id, MemberKind::kMethod, n.name, help, n.helpContext, Parse(n.parameters),
                n.result);
        } else {
            Add(row.id, MemberKind::kPropertyGet, n.name, help, n.helpContext, Parse(n.parameters),
                n.result);
            std::vector<PARAMINFO> put = Parse(n.parameters);
            // The new value comes last and has no name; its type is what the get returns. A
            // property with two parameters therefore has a get with two and a put with three.
            put.push_back({nullptr, n.result, false});
            const char* putResult =
                bookView && (n.where & kViewPutsHresult) != 0 ? "HRESULT" : "void";
            Add(row.id, MemberKind::kPropertyPut, n.name, help, n.helpContext, std::move(put),
                putResult);
        }
    }

    explicit TypeModel(const TypeDesc& type) {
        switch (type.members) {
        case TypeMembers::kConstants:
            // Constants carry DISPID_UNKNOWN because they cannot be invoked, and GetIDsOfNames
            // passes over them.
            for (size_t i = 0; i < type.constantCount; ++i)
                members.push_back({DISPID_UNKNOWN, MemberKind::kConstant, type.constants[i].name,
                                   nullptr, type.helpContext, 0, nullptr, "long",
                                   type.constants[i].value});
            break;
        case TypeMembers::kBook:
        case TypeMembers::kBookView: {
            bool bookView = type.members == TypeMembers::kBookView;
            // The table is shared by both interfaces, and a row marked with both bits appears in
            // both. Rows without a name are left out of the description.
            unsigned want = bookView ? kViewOnly : kBookOnly;
            for (const MemberDesc& row : AutomationMembers())
                if (row.named.name != nullptr && (row.named.where & want) != 0)
                    AddNamed(row, bookView);
            break;
        }
        case TypeMembers::kRect: {
            // The same order as the values in CWBRectResult::InvokeMember, which picks by id: 3 is
            // Bottom in both places. Reordering one alone would make scripts read the wrong edge.
            const char* names[] = {"Top", "Left", "Bottom", "Right", "Height", "Width"};
            for (DISPID id = 1; id <= 6; ++id)
                Add(id, MemberKind::kPropertyGet, names[id - 1], nullptr, type.helpContext, {},
                    "long");
            break;
        }
        case TypeMembers::kFindReplace:
            // Ids 1 to 4 are the cases of the switch in CWBFindReplace::InvokeMember and have to
            // change together with it.
            Add(1, MemberKind::kMethod, "FindNext", nullptr, type.helpContext,
                Parse("VARIANT_BOOL* pFound [out]"), "HRESULT");
            Add(2, MemberKind::kMethod, "Replace", nullptr, type.helpContext,
                Parse("BSTR ReplaceWith"), "HRESULT");
            Add(3, MemberKind::kPropertyGet, "Row", nullptr, type.helpContext, {}, "long");
            Add(4, MemberKind::kPropertyGet, "Col", nullptr, type.helpContext, {}, "long");
            break;
        // Classes and the event interface list no members, so their attributes report a count of
        // 0.
        case TypeMembers::kNone:
            break;
        }
    }
};

const TypeModel& ModelOf(size_t index) {
    // Built once, on the first call, with one model for each row of kTypes in the same order, so
    // one index serves both. Models are constructed in place in a deque, and returning the deque
    // does not relocate them, which keeps their inner pointers good.
    static const std::deque<TypeModel> models = [] {
        std::deque<TypeModel> all;
        for (const TypeDesc& type : kTypes)
            all.emplace_back(type);
        return all;
    }();
    return models[index];
}

// Compares without regard to case, as scripts may write names in any case. Both texts have to end
// together, so "Row" does not match "Rows".
bool SameName(LPCOLESTR wide, const char* name) {
    size_t i = 0;
    for (; wide[i] != u'\0' && name[i] != '\0'; ++i) {
        // Characters beyond ASCII are rejected before the cast, which would cut them to one byte:
        // U+0141 would become 0x41 and pass for "A".
        if (wide[i] > 0x7F || std::tolower(static_cast<unsigned char>(wide[i])) !=
                                  std::tolower(static_cast<unsigned char>(name[i])))
            return false;
    }
    return wide[i] == u'\0' && name[i] == '\0';
}

// A type description that owns nothing but its reference count. Row and model are static data, so
// any number of these objects can describe the same type at once. The index has to be valid, as
// the constructor does not check it.
class CWBTypeInfo final : public ITypeInfo, public ComObjectBase {
public:
    explicit CWBTypeInfo(size_t index) : m_type(kTypes[index]), m_model(ModelOf(index)) {}

    HRESULT QueryInterface(REFIID iid, void** object) override {
        return OuterQueryInterface(iid, object);
    }
    ULONG AddRef() override { return OuterAddRef(); }
    ULONG Release() override { return OuterRelease(); }

    HRESULT GetTypeAttr(TYPEATTR* attr) override {
        if (attr == nullptr)
            return E_POINTER;
        *attr = {m_type.name,
                 LibraryGuid(m_type.guidFirst),
                 m_type.kind,
                 m_type.flags,
                 m_type.helpContext,
                 m_type.documentation,
                 static_cast<UINT>(m_model.members.size())};
        return S_OK;
    }

    // Copies the entry, but its names and parameter list still point into the shared model, so the
    // caller must not free them.
    HRESULT GetMember(UINT index, MEMBERINFO* member) override {
        if (member == nullptr)
            return E_POINTER;
        if (index >= m_model.members.size())
            return TYPE_E_ELEMENTNOTFOUND;
        *member = m_model.members[index];
        return S_OK;
    }

    // The first name is the member, and the names after it are that member's parameters, answered
    // by position. "Replace" with "replacewith" gives the ids 2 and 0.
    HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids) override {
        if (names == nullptr || ids == nullptr || count == 0)
            return E_INVALIDARG;
        // Filled first, so that every way out after this point leaves DISPID_UNKNOWN for the names
        // that were not resolved.
        std::fill(ids, ids + count, DISPID_UNKNOWN);
        const MEMBERINFO* found = nullptr;
        // The first match wins. A property's get comes before its put, so parameter names are
        // looked up in the get's list; the id is the same for both.
        for (const MEMBERINFO& m : m_model.members)
            if (m.kind != MemberKind::kConstant && names[0] != nullptr &&
                SameName(names[0], m.name)) {
                found = &m;
                break;
            }
        if (found == nullptr)
            return DISP_E_UNKNOWNNAME;
        ids[0] = found->memid;
        HRESULT hr = S_OK;
        for (UINT n = 1; n < count; ++n) {
            // The name of a parameter can be null, as with the value of a put, and so can a name
            // from the caller; neither matches anything.
            for (UINT p = 0; p < found->paramCount; ++p)
                if (names[n] != nullptr && found->params[p].name != nullptr &&
                    SameName(names[n], found->params[p].name))
                    ids[n] = static_cast<DISPID>(p);
            // One unknown parameter makes the whole call fail, yet the loop goes on, so the ids
            // that were found are still returned.
            if (ids[n] == DISPID_UNKNOWN)
                hr = DISP_E_UNKNOWNNAME;
        }
        return hr;
    }

private:
    void* FindInterface(REFIID) override { return nullptr; }

    const TypeDesc& m_type;
    const TypeModel& m_model;
};

// Holds no state of its own: every answer comes from kTypes, and each type info it gives out is a
// new object that the caller releases.
class CWBTypeLib final : public ITypeLib, public ComObjectBase {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override {
        return OuterQueryInterface(iid, object);
    }
    ULONG AddRef() override { return OuterAddRef(); }
    ULONG Release() override { return OuterRelease(); }

    HRESULT GetLibAttr(TLIBATTR* attr) override {
        if (attr == nullptr)
            return E_POINTER;
        *attr = {"VELD", kBookLibraryId, 0x0409, 1, 0, "VELD1.hlp"};
        return S_OK;
    }
    UINT GetTypeInfoCount() override { return static_cast<UINT>(std::size(kTypes)); }
    HRESULT GetTypeInfo(UINT index, ITypeInfo** info) override {
        if (info == nullptr)
            return E_POINTER;
        *info = nullptr;
        // The index counts rows of kTypes, so the order of that table is visible to clients that
        // walk the library.
        if (index >= std::size(kTypes))
            return TYPE_E_ELEMENTNOTFOUND;
        *info = new CWBTypeInfo(index);
        return S_OK;
    }

private:
    void* FindInterface(REFIID) override { return nullptr; }
};
} // namespace

// The library's own id is not a row of kTypes, so GetTypeInfoOfGuid does not find it. The two ids
// below repeat the rows IVELDBook and VELDBook and must stay equal to them.
const GUID kBookLibraryId = LibraryGuid(0x67F88100);
const GUID kBookInterfaceId = LibraryGuid(0x67F88101);
const GUID kBookClassId = LibraryGuid(0x67F88103);

// Each call makes a new library object, and the reference to it belongs to the caller.
HRESULT LoadBookTypeLib(ITypeLib** library) {
    if (library == nullptr)
        return E_POINTER;
    *library = new CWBTypeLib;
    return S_OK;
}

// A direct way to the main interface by its fixed index, without a search by GUID.
HRESULT GetBookTypeInfo(ITypeInfo** info) {
    if (info == nullptr)
        return E_POINTER;
    *info = new CWBTypeInfo(kBookTypeIndex);
    return S_OK;
}

// Finds the row whose expanded GUID equals the id and describes it; classes and enumerations are
// found as well as interfaces. On a miss the output stays null. The automation base depends on
// this for both GetTypeInfo and GetIDsOfNames, so an object whose interface has no row here could
// not resolve any names.
HRESULT GetTypeInfoOfGuid(const GUID& id, ITypeInfo** info) {
    if (info == nullptr)
        return E_POINTER;
    *info = nullptr;
    for (size_t i = 0; i < std::size(kTypes); ++i)
        if (LibraryGuid(kTypes[i].guidFirst) == id) {
            *info = new CWBTypeInfo(i);
            return S_OK;
        }
    return TYPE_E_ELEMENTNOTFOUND;
}
