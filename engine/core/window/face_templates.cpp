/*
 * Keeps a linked list of prepared fonts, one for each face name asked for. FindFaceTemplate maps
 * the name, cuts it to the field size and searches the list; on a miss it builds a node, lets the
 * screen fill in the character set and pitch, and links it in front. The nodes belong to the list,
 * so pointers handed out end with FreeFaceTemplates.
 */
#include "engine/core/window/face_templates.h"

#include "engine/core/framework/allocators.h"
#include "engine/core/framework/locale.h"
#include "engine/core/framework/str_ops.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {
CWSFaceTemplate* g_faceTemplates = nullptr;

constexpr BYTE kOutPrecision = 4;
constexpr BYTE kDraftQuality = 1;

struct FaceAlias {
    const char* face;
    const char* drawnAs;
};
// The lookup goes on after a match, so a replacement that is itself listed further down would be
// mapped again.
constexpr FaceAlias kFaceAliases[] = {{"GENEVA", "Arial"}, {"HELV", "MS Sans Serif"}};

// The first family listed gives the template its character set and pitch.
int TakeFirstFamily(const LOGFONTA* found, const TEXTMETRICA*, DWORD, LPARAM target) {
    LOGFONT& logFont = *reinterpret_cast<LOGFONT*>(target);
    logFont.lfCharSet = found->lfCharSet;
    logFont.lfPitchAndFamily = found->lfPitchAndFamily;
    // Zero ends the enumeration after the first family.
    return 0;
}

void FillFromScreen(LOGFONT& logFont) {
    HDC screen = CreateCompatibleDC(nullptr);
    // Without a screen context, or when no family is listed, the caller's defaults stay.
    if (screen == nullptr)
        return;
    EnumFontFamilies(screen, logFont.lfFaceName, TakeFirstFamily,
                     reinterpret_cast<LPARAM>(&logFont));
    DeleteDC(screen);
}
} // namespace

const CWSFaceTemplate* FindFaceTemplate(const char* face) {
    if (face == nullptr)
        face = "";
    for (const FaceAlias& alias : kFaceAliases)
        if (StrOps().CompareNoCase(face, alias.face) == 0)
            face = alias.drawnAs;
    // A face from a file or a header code may be longer than the field.
    char name[LF_FACESIZE] = {};
    // The name is cut before the search; otherwise an overlong face would miss its own template
    // and add another on each call. The zeroed last byte keeps it terminated.
    std::memcpy(name, face, std::min<std::size_t>(std::strlen(face), LF_FACESIZE - 1));
    for (CWSFaceTemplate* t = g_faceTemplates; t != nullptr; t = t->next)
        if (StrOps().CompareNoCase(t->logFont.lfFaceName, name) == 0)
            return t;

    auto* made = static_cast<CWSFaceTemplate*>(ObjectHeap().Alloc(sizeof(CWSFaceTemplate)));
    new (made) CWSFaceTemplate{};
    LOGFONT& logFont = made->logFont;
    logFont.lfCharSet = TheLocale().m_uiCharset;
    logFont.lfOutPrecision = kOutPrecision;
    logFont.lfClipPrecision = 0;
    logFont.lfQuality = kDraftQuality;
    logFont.lfPitchAndFamily = 0;
    std::memcpy(logFont.lfFaceName, name, sizeof name);
    // The face name must be set by now, because the enumeration asks for it.
    FillFromScreen(logFont);
    made->next = g_faceTemplates;
    g_faceTemplates = made;
    return made;
}

void FreeFaceTemplates() {
    while (g_faceTemplates != nullptr) {
        CWSFaceTemplate* next = g_faceTemplates->next;
        ObjectHeap().Free(g_faceTemplates);
        g_faceTemplates = next;
    }
}

int FaceTemplateCount() {
    int count = 0;
    for (const CWSFaceTemplate* t = g_faceTemplates; t != nullptr; t = t->next)
        ++count;
    return count;
}
