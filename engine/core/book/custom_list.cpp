#include "engine/core/book/custom_list.h"

#include "engine/core/framework/locale.h"

#include <cstring>
#include <new>

namespace {
bool IsBlank(char ch) {
    return ch == ' ' || ch == '\t';
}

std::vector<std::string> SplitItems(const std::string& text) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        std::size_t first = start;
        std::size_t last = end;
        while (first < last && IsBlank(text[first]))
            ++first;
        while (last > first && IsBlank(text[last - 1]))
            --last;
        if (last > first)
            items.emplace_back(text, first, last - first);
        start = end + 1;
    }
    return items;
}

template <std::size_t N, std::size_t Size> std::string JoinNames(const char (&names)[N][Size]) {
    std::string text;
    for (std::size_t i = 0; i < N; ++i) {
        if (i != 0)
            text += ';';
        text += names[i];
    }
    return text;
}
} // namespace

int CWBCustomList::SetText(const char* text) {
    try {
        std::string copy = text != nullptr ? text : "";
        std::vector<std::string> items = SplitItems(copy);
        m_text = std::move(copy);
        m_items = std::move(items);
    } catch (const std::bad_alloc&) {
        return 3;
    }
    return 0;
}

std::string CWBCustomList::GetEntry(int index) const {
    if (index < 0 || index >= GetCount())
        return {};
    return m_items[static_cast<std::size_t>(index)];
}

bool CWBCustomList::GetEntry(int index, char* buffer, int size) const {
    if (size <= 0)
        return false;
    buffer[0] = '\0';
    if (index < 0 || index >= GetCount())
        return false;
    const std::string& item = m_items[static_cast<std::size_t>(index)];
    std::size_t length = std::min(item.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, item.data(), length);
    buffer[length] = '\0';
    return true;
}

CWBCustomListTable::CWBCustomListTable() {
    const Locale& locale = TheLocale();
    Append(JoinNames(locale.m_dayAbbr).c_str());
    Append(JoinNames(locale.m_dayNames).c_str());
    Append(JoinNames(locale.m_monthAbbr).c_str());
    Append(JoinNames(locale.m_monthNames).c_str());
}

int CWBCustomListTable::Insert(int index, const char* text) {
    if (index < 0 || index > GetCount())
        return 2;
    try {
        auto list = std::make_unique<CWBCustomList>(kListNumber);
        if (int error = list->SetText(text); error != 0)
            return error;
        m_lists.insert(m_lists.begin() + index, std::move(list));
    } catch (const std::bad_alloc&) {
        return 3;
    }
    return 0;
}

int CWBCustomListTable::Remove(int index) {
    if (index < 0 || index >= GetCount())
        return 2;
    m_lists.erase(m_lists.begin() + index);
    return 0;
}

const CWBCustomList* CWBCustomListTable::GetAt(int index) const {
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_lists[static_cast<std::size_t>(index)].get();
}

std::string CWBCustomListTable::GetText(int index) const {
    const CWBCustomList* list = GetAt(index);
    return list != nullptr ? list->GetText() : std::string();
}

bool FindCustomListSeries(const CWBCustomListTable& lists, const char* text,
                          const std::vector<const char*>& before, CWBCustomListMatch* match) {
    if (text == nullptr)
        return false;
    bool found = false;
    for (int l = 0; l < lists.GetCount(); ++l) {
        const CWBCustomList* list = lists.GetAt(l);
        int count = list->GetCount();
        for (int item = 0; item < count; ++item) {
            if (list->GetEntry(item) != text)
                continue;
            int run = 1;
            int previous = item;
            for (const char* cell : before) {
                previous = (previous + count - 1) % count;
                if (cell == nullptr || list->GetEntry(previous) != cell)
                    break;
                ++run;
            }
            if (!found || run > match->count) {
                *match = {list, (item + 1) % count, run};
                found = true;
            }
            break;
        }
    }
    return found;
}
