#include "platform/gdi/objects.h"

#include "platform/cp1252.h"
#include "platform/gdi/internal/fonts.h"

#include <cstring>
#include <fontconfig/fontconfig.h>

bool IsFixedPitchFace(LPCSTR faceName) {
    if (faceName == nullptr || *faceName == '\0')
        return false;
    // The family the device contexts draw the face with.
    LOGFONTA lf{};
    std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    std::string family = cp1252::ToUtf8(platform::gdi::familyForFace(lf));
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    int spacing = FC_PROPORTIONAL;
    bool fixed = match != nullptr &&
                 FcPatternGetInteger(match, FC_SPACING, 0, &spacing) == FcResultMatch &&
                 spacing >= FC_MONO;
    if (match != nullptr)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return fixed;
}
