// AutoFill's custom lists. A list's text holds its items separated by ";";
// blanks around an item are dropped and empty items do not count.
#pragma once

#include "platform/types.h"

#include <memory>
#include <string>
#include <vector>

class CWBCustomList {
public:
    explicit CWBCustomList(WORD number) : m_number(number) {}

    int SetText(const char* text); // 0, or 3 when memory runs out
    const std::string& GetText() const { return m_text; }
    WORD GetNumber() const { return m_number; }
    int GetCount() const { return static_cast<int>(m_items.size()); }
    // The item, or "" for an index outside the list.
    std::string GetEntry(int index) const;
    // Copies the item into buffer (cut to size, always terminated);
    // false for an index outside the list.
    bool GetEntry(int index, char* buffer, int size) const;

private:
    WORD m_number;
    std::string m_text;
    std::vector<std::string> m_items;
};

// The book's ordered custom lists.
class CWBCustomListTable {
public:
    static constexpr WORD kListNumber = 44;

    // Four default lists from the regional settings: abbreviated and full
    // day names, abbreviated and full month names.
    CWBCustomListTable();

    int GetCount() const { return static_cast<int>(m_lists.size()); }
    // 2 for an index below 0 or beyond the count, 3 when memory runs out.
    int Insert(int index, const char* text);
    int Append(const char* text) { return Insert(GetCount(), text); }
    // 2 for an index outside the table.
    int Remove(int index);
    const CWBCustomList* GetAt(int index) const;
    std::string GetText(int index) const; // "" outside the table

private:
    std::vector<std::unique_ptr<CWBCustomList>> m_lists;
};

// The AutoFill series start: the list that holds `text`, with the longest
// run of matching items among `before` (the cells preceding the start
// cell, nearest first; null for a cell that holds no text). Ties keep the
// earlier list. position: the index after the start cell's item.
struct CWBCustomListMatch {
    const CWBCustomList* list = nullptr;
    int position = 0;
    int count = 0;
};
bool FindCustomListSeries(const CWBCustomListTable& lists, const char* text,
                          const std::vector<const char*>& before, CWBCustomListMatch* match);
