#include "Ledgerly/shell/RecentReturns.h"

#include "platform/folders.h"
#include "platform/paths.h"

#include <climits>
#include <cstdlib>
#include <memory>

namespace {

constexpr char kFieldEnd = '|';
constexpr char kEntryEnd = '\x01';

// The name as written: the list's own separators become blanks.
CString WritableName(CString name) {
    name.Replace(kFieldEnd, ' ');
    name.Replace(kEntryEnd, ' ');
    return name;
}

} // namespace

namespace recent_returns {

RecentReturnList ParseText(CString text) {
    RecentReturnList list;
    while (text.Find(kFieldEnd) >= 0) {
        RecentReturn entry;
        int bar = text.Find(kFieldEnd);
        entry.name = text.Left(bar);
        text.Delete(0, bar + 1);
        bar = text.Find(kFieldEnd);
        if (bar < 0)
            break;
        entry.path = text.Left(bar);
        text.Delete(0, bar + 1);
        const int end = text.Find(kEntryEnd);
        if (end >= 0) {
            entry.mark = std::atoi(text.Left(end));
            text.Delete(0, end + 1);
        }
        list.push_back(std::move(entry));
    }
    return list;
}

RecentReturnList Load(const CString& text) {
    RecentReturnList list;
    for (RecentReturn& entry : ParseText(text)) {
        if (IsFile(entry.path) || IsFolder(entry.path))
            list.push_back(std::move(entry));
    }
    return list;
}

CString ToText(const RecentReturnList& list) {
    CString text;
    for (const RecentReturn& entry : list) {
        text += WritableName(entry.name);
        text += kFieldEnd;
        text += entry.path;
        text += kFieldEnd;
        text.AppendFormat("%d", entry.mark);
        text += kEntryEnd;
    }
    return text;
}

CString CanonicalPath(const CString& path) {
    std::unique_ptr<char, decltype(&std::free)> resolved(
        ::realpath(ToFsPath(path).c_str(), nullptr), &std::free);
    return resolved ? FromFsPath(resolved.get()) : path;
}

void Add(RecentReturnList& list, const CString& path, const CString& businessName) {
    const CString key = CanonicalPath(path);
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].path != key)
            continue;
        RecentReturn entry = std::move(list[i]);
        entry.name = businessName;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        list.insert(list.begin(), std::move(entry));
        return;
    }
    list.insert(list.begin(), RecentReturn{businessName, key, kNoMark});
    if (list.size() > kMaxEntries)
        list.resize(kMaxEntries);
}

int NextMark(int mark) {
    return mark == -1 ? 0 : mark == 0 ? 1 : -1;
}

} // namespace recent_returns
