#include "engine/core/model/copy_context.h"

CWBCopyContext& CopyContext() {
    static CWBCopyContext& context = *new CWBCopyContext;
    return context;
}

void CWBCopyContext::Begin(CWBBook* sourceBook, CWBSheet* sourceSheet, CWBBook* targetBook, CWBSheet* targetSheet) {
    m_sourceBook = sourceBook;
    m_sourceSheet = sourceSheet;
    m_targetBook = targetBook;
    m_targetSheet = targetSheet;
    m_sameBook = sourceBook == targetBook ? 1 : 0;
    m_sameSheet = m_sameBook > 0 && sourceSheet == targetSheet ? 1 : 0;
    m_mapped.clear();
}

void CWBCopyContext::End() {
    m_sourceBook = m_targetBook = nullptr;
    m_sourceSheet = m_targetSheet = nullptr;
    m_sameBook = m_sameSheet = 1;
    m_mapped.clear();
}

int CWBCopyContext::FindMapped(const CWBTable* source, const CWBTable* target, int index) const {
    auto it = m_mapped.find({source, target, index});
    return it == m_mapped.end() ? -1 : it->second;
}

void CWBCopyContext::RememberMapped(const CWBTable* source, const CWBTable* target, int index, int mapped) {
    m_mapped[{source, target, index}] = mapped;
}
