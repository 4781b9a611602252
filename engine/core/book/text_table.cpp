#include "engine/core/book/text_table.h"

#include "engine/core/framework/errors.h"

#include <strings.h>

namespace {
bool IsRemoval(const char* text) {
    return text == nullptr || strcasecmp(text, "[null]") == 0;
}

void CopyText(CWBTextTable& target, int targetIndex, const CWBTextEntry* source, int, int) {
    target.SetText(targetIndex, source != nullptr ? source->GetText().c_str() : nullptr);
}
} // namespace

int CWBTextTable::SetText(int index, const char* text) {
    if (index < 0 || index > MaxIndex())
        return 2;
    if (IsRemoval(text)) {
        if (index < GetSize()) {
            Put(index, nullptr);
            TrimTrailingEmpty();
        }
        return 0;
    }
    try {
        if (index >= GetSize() && !SetSize(index + 1))
            return 3;
        CWBTextEntry* entry = static_cast<CWBTextEntry*>(Get(index));
        if (entry == nullptr) {
            entry = new CWBTextEntry;
            Put(index, entry);
        }
        entry->SetText(text);
    } catch (const CWSMemoryException&) {
        return 3;
    } catch (const std::bad_alloc&) {
        return 3;
    }
    return 0;
}

const CWBTextEntry* CWBTextTable::GetEntry(int index) const {
    if (index < 0 || index >= GetSize())
        return nullptr;
    return static_cast<const CWBTextEntry*>(Get(index));
}

std::string CWBTextTable::GetEntryText(int index) const {
    const CWBTextEntry* entry = GetEntry(index);
    return entry != nullptr ? entry->GetText() : std::string();
}

void CWBTextTable::MoveEntries(int first, int last, CWBTextTable& target, int targetIndex,
                               const EntryCopy& copy) {
    if (last < first)
        return;
    const EntryCopy& copyOne = copy ? copy : EntryCopy(&CopyText);
    bool backwards = &target == this && targetIndex > first && targetIndex <= last;
    int count = last - first + 1;
    for (int step = 0; step < count; ++step) {
        int offset = backwards ? count - 1 - step : step;
        copyOne(target, targetIndex + offset, GetEntry(first + offset), offset, first + offset);
    }
}
