// The per-sheet heading texts of rows and of columns: entry i is the
// heading of row or column i, or null when the view shows the number or
// the letters.
#pragma once

#include "engine/core/model/table.h"

#include <functional>
#include <string>

class CWBTextEntry : public CWBTableElement {
public:
    CWBTextEntry() = default;
    explicit CWBTextEntry(std::string text) : m_text(std::move(text)) {}

    const std::string& GetText() const { return m_text; }
    void SetText(const char* text) { m_text = text != nullptr ? text : ""; }

    CWBTableElement* Clone() const override { return new CWBTextEntry; }
    void Assign(const CWBTableElement& other) override {
        m_text = static_cast<const CWBTextEntry&>(other).m_text;
    }
    int Compare(const CWBTableElement& other) const override {
        return m_text.compare(static_cast<const CWBTextEntry&>(other).m_text);
    }
    void Clear() override { m_text.clear(); }

private:
    std::string m_text;
};

class CWBTextTable : public CWBTable {
public:
    CWBTextTable() : CWBTable(0xFFFF, kSheetScope) {}

    // A null text or "[null]" in any case removes the heading. 0, or 3
    // when memory runs out.
    int SetText(int index, const char* text);
    // The heading, or "" when there is none.
    std::string GetEntryText(int index) const;
    // The heading's entry, or null.
    const CWBTextEntry* GetEntry(int index) const;

    // Copies one entry: the source entry (null for none), its offset
    // within the span and its index.
    using EntryCopy = std::function<void(CWBTextTable& target, int targetIndex,
                                         const CWBTextEntry* source, int offset, int sourceIndex)>;
    // Copies the entries first..last to targetIndex of target (this table
    // or another) in memmove's direction, so an overlapping move neither
    // duplicates nor loses a heading. Without a copy operation each target
    // entry takes the source's text or loses its own.
    void MoveEntries(int first, int last, CWBTextTable& target, int targetIndex,
                     const EntryCopy& copy = {});
};
