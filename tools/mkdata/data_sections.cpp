#include "tools/mkdata/data_sections.h"

namespace mkdata {

const GifiSection* FindGifiSection(std::string_view name) {
    for (const GifiSection& s : kGifiSections)
        if (name == s.name)
            return &s;
    return nullptr;
}

bool IsDialogInsertedCode(int code) {
    for (int c : kDialogInsertedCodes)
        if (c == code)
            return true;
    return false;
}

const CodeSection* FindCodeSection(std::string_view name) {
    for (const CodeSection& s : kCodeSections)
        if (name == s.name)
            return &s;
    return nullptr;
}

const PickListFormat* FindPickListFormat(std::string_view format) {
    for (const PickListFormat& f : kPickListFormats)
        if (format == f.format)
            return &f;
    return nullptr;
}

} // namespace mkdata
