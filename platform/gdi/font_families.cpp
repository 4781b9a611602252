// EnumFontFamilies over fontconfig: the families of the current
// configuration, each described by its regular face.
#include "platform/gdi/objects.h"

#include "platform/cp1252.h"
#include "platform/gdi/internal/fonts.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fontconfig/fontconfig.h>
#include <string>
#include <strings.h>
#include <utility>
#include <vector>

namespace platform::gdi {
namespace {

struct Family {
    std::string name; // Windows-1252
    std::string fullName;
    std::string style;
    DWORD fontType = 0;
    BYTE charSet = DEFAULT_CHARSET;
    bool fixedPitch = false;
    BYTE family = FF_DONTCARE;
    LONG weight = FW_NORMAL;
};

std::string StringOf(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value)
        return {};
    return reinterpret_cast<const char*>(value);
}

int IntegerOf(FcPattern* pattern, const char* object, int fallback) {
    int value = fallback;
    FcPatternGetInteger(pattern, object, 0, &value);
    return value;
}

bool BoolOf(FcPattern* pattern, const char* object) {
    FcBool value = FcFalse;
    return FcPatternGetBool(pattern, object, 0, &value) == FcResultMatch && value;
}

// How far a face is from the family's regular one: upright first, then
// the weight nearest regular, then the normal width.
int Distance(FcPattern* face) {
    int slant = IntegerOf(face, FC_SLANT, FC_SLANT_ROMAN) == FC_SLANT_ROMAN ? 0 : 1;
    int weight = std::abs(IntegerOf(face, FC_WEIGHT, FC_WEIGHT_REGULAR) - FC_WEIGHT_REGULAR);
    int width = std::abs(IntegerOf(face, FC_WIDTH, FC_WIDTH_NORMAL) - FC_WIDTH_NORMAL);
    return slant * 100000 + weight * 1000 + width;
}

bool CoversWindows1252Letters(FcPattern* face) {
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(face, FC_CHARSET, 0, &chars) != FcResultMatch || !chars)
        return false;
    for (int byte = 0; byte < 256; ++byte) {
        auto b = static_cast<unsigned char>(byte);
        if (cp1252::IsAlpha(b) && !FcCharSetHasChar(chars, cp1252::CharToUtf16(b)))
            return false;
    }
    return true;
}

// The families the configuration lists for a generic name, as the
// substitution of that name gives them.
std::vector<std::string> GenericMembers(const char* generic) {
    std::vector<std::string> members;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(generic));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i)
        if (strcasecmp(reinterpret_cast<const char*>(value), generic) != 0)
            members.push_back(cp1252::FromUtf8(reinterpret_cast<const char*>(value)));
    FcPatternDestroy(pattern);
    return members;
}

bool Listed(const std::vector<std::string>& names, const std::string& name) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) {
        return strcasecmp(n.c_str(), name.c_str()) == 0;
    });
}

std::string FamilyOfFace(const char* face) {
    LOGFONTA font{};
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return familyForFace(font);
}

// What tells a family's class: the families the classic faces stand for
// and the members of the generic families, asked of the configuration
// once for a whole listing.
struct FamilyClasses {
    struct Face {
        std::string family;
        BYTE kind;
    };
    std::vector<Face> faces;
    struct Generic {
        std::vector<std::string> members;
        BYTE kind;
    };
    std::vector<Generic> generics;

    FamilyClasses() {
        for (const auto& [face, kind] :
             {std::pair{"Arial", FF_SWISS}, std::pair{"Times New Roman", FF_ROMAN},
              std::pair{"Courier New", FF_MODERN}})
            faces.push_back({FamilyOfFace(face), static_cast<BYTE>(kind)});
        for (const auto& [generic, kind] :
             {std::pair{"monospace", FF_MODERN}, std::pair{"serif", FF_ROMAN},
              std::pair{"sans-serif", FF_SWISS}})
            generics.push_back({GenericMembers(generic), static_cast<BYTE>(kind)});
    }

    BYTE Of(const std::string& name, bool fixedPitch) const {
        if (fixedPitch)
            return FF_MODERN;
        for (const Face& f : faces)
            if (strcasecmp(f.family.c_str(), name.c_str()) == 0)
                return f.kind;
        for (const Generic& g : generics)
            if (Listed(g.members, name))
                return g.kind;
        return FF_DONTCARE;
    }
};

Family Describe(const std::string& name, FcPattern* face, const FamilyClasses& classes) {
    Family f;
    f.name = name;
    f.fullName = cp1252::FromUtf8(StringOf(face, FC_FULLNAME));
    f.style = cp1252::FromUtf8(StringOf(face, FC_STYLE));
    f.fontType =
        BoolOf(face, FC_SCALABLE) && BoolOf(face, FC_OUTLINE) ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE;
    if (BoolOf(face, FC_SYMBOL))
        f.charSet = SYMBOL_CHARSET;
    else if (CoversWindows1252Letters(face))
        f.charSet = ANSI_CHARSET;
    f.fixedPitch = IntegerOf(face, FC_SPACING, FC_PROPORTIONAL) >= FC_MONO;
    f.family = classes.Of(name, f.fixedPitch);
    int weight = FcWeightToOpenType(IntegerOf(face, FC_WEIGHT, FC_WEIGHT_REGULAR));
    f.weight = std::clamp(weight > 0 ? weight : FW_NORMAL, 100, 900);
    return f;
}

bool IsAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Every family of the current configuration, sorted by name; with a
// family name, the families of that name alone. Fontconfig lists a name
// without regard to case or blanks, which takes in every family whose name
// equals it without regard to (ASCII) case; the caller compares names.
std::vector<Family> ListFamilies(const std::string& only) {
    FcPattern* all = FcPatternCreate();
    if (!only.empty())
        FcPatternAddString(all, FC_FAMILY,
                           reinterpret_cast<const FcChar8*>(cp1252::ToUtf8(only).c_str()));
    FcObjectSet* objects =
        FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FULLNAME, FC_SLANT, FC_WEIGHT, FC_WIDTH,
                         FC_SPACING, FC_SCALABLE, FC_OUTLINE, FC_CHARSET, FC_SYMBOL, nullptr);
    FcFontSet* set = FcFontList(nullptr, all, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(all);
    if (!set)
        return {};
    struct Candidate {
        std::string name;
        FcPattern* face;
    };
    std::vector<Candidate> regular;
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* face = set->fonts[i];
        bool unmapped = false;
        std::string name = cp1252::FromUtf8(StringOf(face, FC_FAMILY), &unmapped);
        if (name.empty() || unmapped || name.size() >= static_cast<size_t>(LF_FACESIZE))
            continue; // no LOGFONT face could name it
        auto it = std::find_if(regular.begin(), regular.end(),
                               [&](const Candidate& c) { return c.name == name; });
        if (it == regular.end())
            regular.push_back({name, face});
        else if (Distance(face) < Distance(it->face))
            it->face = face;
    }
    std::vector<Family> families;
    if (!regular.empty()) {
        const FamilyClasses classes;
        for (const Candidate& c : regular)
            families.push_back(Describe(c.name, c.face, classes));
    }
    FcFontSetDestroy(set);
    std::sort(families.begin(), families.end(),
              [](const Family& a, const Family& b) { return a.name < b.name; });
    return families;
}

template <size_t N> void CopyText(BYTE (&out)[N], const std::string& text) {
    size_t n = std::min(text.size(), N - 1);
    std::memcpy(out, text.data(), n);
    out[n] = 0;
}

int Report(const Family& f, const std::string& face, FONTENUMPROCA proc, LPARAM lParam) {
    ENUMLOGFONTEXA font{};
    LOGFONTA& lf = font.elfLogFont;
    lf.lfWeight = f.weight;
    lf.lfCharSet = f.charSet;
    bool trueType = f.fontType == TRUETYPE_FONTTYPE;
    lf.lfOutPrecision = trueType ? OUT_STROKE_PRECIS : OUT_STRING_PRECIS;
    lf.lfClipPrecision = CLIP_STROKE_PRECIS;
    lf.lfQuality = DRAFT_QUALITY;
    lf.lfPitchAndFamily =
        static_cast<BYTE>((f.fixedPitch ? FIXED_PITCH : VARIABLE_PITCH) | f.family);
    std::strncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    CopyText(font.elfFullName, f.fullName.empty() ? f.name : f.fullName);
    CopyText(font.elfStyle, f.style);
    CopyText(font.elfScript, f.charSet == ANSI_CHARSET     ? std::string("Western")
                             : f.charSet == SYMBOL_CHARSET ? std::string("Symbol")
                                                           : std::string());

    NEWTEXTMETRICEXA metrics{};
    NEWTEXTMETRICA& tm = metrics.ntmTm;
    tm.tmWeight = f.weight;
    tm.tmCharSet = f.charSet;
    // In a TEXTMETRIC the pitch bit set means variable pitch.
    tm.tmPitchAndFamily = static_cast<BYTE>(f.family | (f.fixedPitch ? 0 : TMPF_FIXED_PITCH) |
                                            (trueType ? TMPF_TRUETYPE | TMPF_VECTOR : 0));
    tm.ntmFlags = NTM_REGULAR;
    metrics.ntmFontSig.fsCsb[0] = f.charSet == ANSI_CHARSET     ? 0x00000001u
                                  : f.charSet == SYMBOL_CHARSET ? 0x80000000u
                                                                : 0u;
    return proc(&font.elfLogFont, reinterpret_cast<const TEXTMETRICA*>(&metrics), f.fontType,
                lParam);
}

int Enumerate(const char* face, BYTE charSet, FONTENUMPROCA proc, LPARAM lParam) {
    if (!proc)
        return 0;
    std::string mapped = face && *face ? FamilyOfFace(face) : std::string();
    int last = 1;
    // A family asked for by name is listed alone; a name outside ASCII, whose
    // case fontconfig and strcasecmp may fold apart, among all families.
    for (const Family& f : ListFamilies(IsAscii(mapped) ? mapped : std::string())) {
        if (!mapped.empty() && strcasecmp(f.name.c_str(), mapped.c_str()) != 0)
            continue;
        if (charSet != DEFAULT_CHARSET && f.charSet != charSet)
            continue;
        last = Report(f, mapped.empty() ? f.name : std::string(face), proc, lParam);
        if (last == 0)
            break;
    }
    return last;
}

} // namespace
} // namespace platform::gdi

int EnumFontFamiliesExA(HDC, const LOGFONTA* filter, FONTENUMPROCA proc, LPARAM lParam, DWORD) {
    if (!filter)
        return 0;
    char face[LF_FACESIZE + 1] = {};
    std::memcpy(face, filter->lfFaceName, LF_FACESIZE);
    return platform::gdi::Enumerate(face, filter->lfCharSet, proc, lParam);
}

int EnumFontFamiliesA(HDC, LPCSTR face, FONTENUMPROCA proc, LPARAM lParam) {
    return platform::gdi::Enumerate(face, DEFAULT_CHARSET, proc, lParam);
}
