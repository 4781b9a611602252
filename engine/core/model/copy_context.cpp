/*
 * Holds the state of one copy between Begin and End: both sides, the locality marks and the index
 * map. Outside a copy the marks stand at 1, so cell assignment keeps format indexes as they are.
 */
#include "engine/core/model/copy_context.h"

CWBCopyContext& CopyContext() {
    static CWBCopyContext& context = *new CWBCopyContext;
    return context;
}

void CWBCopyContext::Begin(const CWBCopySide& source, const CWBCopySide& target) {
    m_source = source;
    m_target = target;
    m_sameBook = source.book == target.book ? 1 : 0;
    // Sheets are compared only within one book. The marks are counters, not booleans, so that
    // raising and lowering can nest.
    m_sameSheet = m_sameBook > 0 && source.sheet == target.sheet ? 1 : 0;
    m_mapped.clear();
}

void CWBCopyContext::End() {
    m_source = {};
    m_target = {};
    m_sameBook = m_sameSheet = 1;
    m_mapped.clear();
}

int CWBCopyContext::FindMapped(const CWBTable* source, const CWBTable* target, int index) const {
    auto it = m_mapped.find({source, target, index});
    return it == m_mapped.end() ? -1 : it->second;
}

void CWBCopyContext::RememberMapped(const CWBTable* source, const CWBTable* target, int index,
                                    int mapped) {
    m_mapped[{source, target, index}] = mapped;
}
