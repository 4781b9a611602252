// A book's name, by which other books find it.
#include "engine/core/book/book.h"

#include "engine/core/book/ext_book.h"
#include "engine/core/book/name.h"
#include "engine/core/framework/str_ops.h"

#include <cstring>
#include <string>
#include <vector>

namespace {
bool IsSeparator(char ch) {
    return ch == '\\' || ch == '/' || ch == ':';
}

// The text after the last '\', '/' or ':'.
const char* FileNamePart(const char* path) {
    const char* name = path;
    for (const char* p = path; *p != '\0'; ++p)
        if (IsSeparator(*p))
            name = p + 1;
    return name;
}

bool HasFolder(const char* path) {
    return FileNamePart(path) != path;
}

// One spelling per path: both separators as '/', no empty or "." parts,
// ".." taking the part before it away.
std::string NormalisedPath(const char* path) {
    std::vector<std::string> parts;
    std::string part;
    bool rooted = *path == '\\' || *path == '/';
    auto flush = [&] {
        if (part == "..") {
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (!rooted)
                parts.push_back(part);
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
    };
    for (const char* p = path; *p != '\0'; ++p) {
        if (*p == '\\' || *p == '/')
            flush();
        else if (*p == ':') { // a drive: keep it as the first part
            part += ':';
            flush();
        } else
            part += *p;
    }
    flush();
    std::string result = rooted ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i)
        result += (i > 0 ? "/" : "") + parts[i];
    return result;
}
} // namespace

WBError CWBBook::CopyBookName(char* buffer, int size) const {
    if (buffer == nullptr || m_name.GetLength() + 1 > size)
        return WBERR_BUFFER_TOO_SMALL;
    std::memcpy(buffer, m_name.GetString(), static_cast<size_t>(m_name.GetLength()) + 1);
    return WBERR_NONE;
}

WBError CWBBook::SetBookName(const char* name, int relink) {
    bool hadName = !m_name.IsEmpty();
    if (hadName && relink != 0 && IsRelinkPending())
        ResolveBookLinks();
    m_name = name != nullptr ? name : "";
    for (int i = 0; i < m_extBooks.GetSize(); ++i)
        if (CWBExtBook* entry = GetExtBook(i); entry != nullptr && entry->IsOwnBook())
            entry->SetName(NameTextFromEngine(m_name.GetString()));
    if (hadName && relink != 0) {
        RelinkReferrers();
        SetRelinkPending();
    }
    return WBERR_NONE;
}

// Two paths with folders are one book only when the whole paths agree: two
// folders may hold files of the same name. A bare file name matches the
// file-name part of the other.
bool CWBBook::MatchesName(const char* path) const {
    if (m_name.IsEmpty() || path == nullptr || *path == '\0')
        return false;
    const CWSStrOps& ops = StrOps();
    if (HasFolder(m_name) && HasFolder(path))
        return ops.CompareNoCase(NormalisedPath(m_name).c_str(), NormalisedPath(path).c_str()) == 0;
    return ops.CompareNoCase(FileNamePart(m_name), FileNamePart(path)) == 0;
}

CWBBook* FindBookByName(const char* path) {
    for (CWBBook* book = CWBBook::FirstOpenBook(); book != nullptr; book = book->GetNextBook())
        if (book->MatchesName(path))
            return book;
    return nullptr;
}
