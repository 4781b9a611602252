// A combo box in memory with the five calls of the fillers: items sorted
// without regard to case when asked, the data moving with its item.
#pragma once

#include "combo_fill_checks.h"

#include <algorithm>
#include <string>
#include <vector>

namespace sundry_test {

class FakeComboBox : public TestComboBox {
public:
    explicit FakeComboBox(bool sorted) : m_sorted(sorted) {}

    void ResetContent() override { m_items.clear(); }
    int AddString(LPCSTR text) override {
        auto at = m_items.end();
        if (m_sorted)
            at = std::upper_bound(
                m_items.begin(), m_items.end(), CString(text),
                [](const CString& t, const Item& item) { return t.CompareNoCase(item.text) < 0; });
        const auto added = m_items.insert(at, Item{text, 0});
        return static_cast<int>(added - m_items.begin());
    }
    int SetItemData(int index, DWORD_PTR data) override {
        if (!Valid(index))
            return CB_ERR;
        m_items[index].data = data;
        return 0;
    }
    DWORD_PTR GetItemData(int index) const override {
        return Valid(index) ? m_items[index].data : static_cast<DWORD_PTR>(CB_ERR);
    }
    int GetCount() const override { return static_cast<int>(m_items.size()); }
    std::string Text(int index) const override {
        return Valid(index) ? m_items[index].text.str() : "";
    }

private:
    struct Item {
        CString text;
        DWORD_PTR data;
    };
    bool Valid(int index) const { return index >= 0 && index < GetCount(); }

    bool m_sorted;
    std::vector<Item> m_items;
};

} // namespace sundry_test
