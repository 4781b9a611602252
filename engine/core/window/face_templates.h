// Face templates: one LOGFONT prepared per face name, made the first time a
// font of that face is drawn and kept until the library ends (or the host
// asks to free them). A template answers the face's character set and
// pitch and family from the screen's font families.
#pragma once

#include "platform/gdi/gdi_types.h"

struct CWSFaceTemplate {
    LOGFONT logFont;
    CWSFaceTemplate* next;
};

// The template of a face: "GENEVA" stands for "Arial" and "HELV" for "MS
// Sans Serif" (case ignored); an existing template of the face (case
// ignored) is answered; otherwise a new one is made and put first: draft
// quality, output precision 4, the locale's character set, then the first
// family the screen lists for the face gives character set and pitch and
// family. Faces longer than 31 bytes are cut to fit the LOGFONT.
const CWSFaceTemplate* FindFaceTemplate(const char* face);
// Frees every template.
void FreeFaceTemplates();
// The number of templates held.
int FaceTemplateCount();
