// CWBNumFmtElement: an entry of a book's number-format table, a compiled
// number format with its built-in alias flag.
#pragma once

#include "engine/core/model/table_element.h"
#include "engine/core/numfmt/num_fmt.h"

class CWBNumFmtElement : public CWBTableElement {
public:
    CWBNumFmtElement() = default;
    explicit CWBNumFmtElement(const CWBNumFmtEntry& entry) : m_entry(entry) {}

    CWBNumFmtEntry m_entry;

    void Clear() override { m_entry.Clear(); }
    CWBTableElement* Clone() const override { return new CWBNumFmtElement; }
    void Assign(const CWBTableElement& other) override {
        m_entry = static_cast<const CWBNumFmtElement&>(other).m_entry;
    }
    int Compare(const CWBTableElement& other) const override {
        return m_entry == static_cast<const CWBNumFmtElement&>(other).m_entry ? 0 : 1;
    }
};
