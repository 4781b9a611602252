/*
 * Allocates formula cells with their tokens in the same block, copies them and stores their
 * calculated results. New passes the token length to operator new, which sizes the block, and to
 * the constructor, which records it; the length is then fixed, and Assign relies on that.
 * StoreResult replaces the cached value and, while a refresh is pending, notes in the formula
 * flags what changed.
 */
#include "engine/core/model/fmla_cell.h"

#include "engine/core/framework/allocators.h"
#include "engine/core/model/copy_context.h"
#include "engine/core/model/model_host.h"

#include <cstddef>
#include <cstring>

std::size_t CWBFmlaCell::BlockSizeFor(int tokenLength) {
    // The tokens start right behind the formula header, the last field.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    constexpr std::size_t tokenOffset = offsetof(CWBFmlaCell, m_formula) + sizeof(CWBFormula);
#pragma GCC diagnostic pop
    std::size_t size = tokenOffset + static_cast<std::size_t>(tokenLength);
    // A short formula may end inside the class's trailing padding, but the block must still hold a
    // whole object.
    return size < sizeof(CWBFmlaCell) ? sizeof(CWBFmlaCell) : size;
}

void* CWBFmlaCell::operator new(std::size_t, int tokenLength) {
    return FormulaCellHeap().Alloc(BlockSizeFor(tokenLength));
}

void CWBFmlaCell::operator delete(void* block) {
    FormulaCellHeap().Free(block);
}

// The language calls this form, matching the placement new above, if the constructor throws, so
// the block is not leaked.
void CWBFmlaCell::operator delete(void* block, int) {
    FormulaCellHeap().Free(block);
}

CWBFmlaCell::CWBFmlaCell(int tokenLength, WORD format) : CWBCell(format) {
    m_flags |= kFormula;
    m_formula.length = static_cast<WORD>(tokenLength);
}

CWBFmlaCell* CWBFmlaCell::New(int tokenLength, WORD format) {
    // The length is kept in a WORD; a larger one would be cut short and no longer describe the
    // block.
    if (tokenLength < 0 || tokenLength > 0xFFFF)
        ThrowNotSupportedException();
    return new (tokenLength) CWBFmlaCell(tokenLength, format);
}

CWBFmlaCell* CWBFmlaCell::New(const BYTE* tokens, int length, CWBSheet* sheet, LONG row, LONG col,
                              WORD format) {
    CWBFmlaCell* cell = New(length, format);
    if (length > 0)
        std::memcpy(cell->m_formula.Tokens(), tokens, static_cast<std::size_t>(length));
    cell->SetPlace(sheet, row, col);
    return cell;
}

void CWBFmlaCell::Assign(const CWBFmlaCell& source) {
    AssignValueAndFormat(source);
    // The target's block was sized for its own token count, so a longer source would overrun it.
    if (source.m_formula.length != m_formula.length)
        ThrowNotSupportedException();
    m_formula.flags = source.m_formula.flags;
    std::memcpy(m_formula.Tokens(), source.m_formula.Tokens(), m_formula.length);
    // The mask clears bits 0 and 3 to 6 and keeps the others; then the copy is marked for
    // calculation and analysis, since its tokens are new.
    m_calcFlags = static_cast<WORD>((m_calcFlags & 0xFF86) | kDirty | kAnalyse);
    // Relative parts follow the new place through the range copy's walk,
    // the one route for them; here only indexes into another book's tables.
    if (!CopyContext().IsSameBook())
        CWBModelHost::FormulaCameFromAnotherBook(m_formula.Tokens(), m_formula.length);
}

// Change flags are raised only while a refresh is pending, and they are not cleared here. A
// pending number going from 3 to 4 sets kResultChanged; going from 3 to a text sets
// kResultTypeChanged as well.
void CWBFmlaCell::StoreResult(CWBValue& result, const CWBBook* book) {
    bool pending = IsRefreshPending();
    if (m_value.IsNumber() && result.IsNumber()) {
        double number = result.GetNumber();
        if (!pending) {
            m_value.SetNumber(number);
        } else if (number != m_value.GetNumber()) {
            m_formula.flags |= CWBFormula::kResultChanged;
            m_value.SetNumber(number);
        }
    } else {
        // The old value has to be compared before Move replaces it.
        if (pending && m_value.Compare(result, false) != 0) {
            if (m_value.GetType() != result.GetType())
                m_formula.flags |= CWBFormula::kResultTypeChanged;
            m_formula.flags |= CWBFormula::kResultChanged;
        }
        m_value.Move(result);
    }
    RoundForFormat(book);
}
