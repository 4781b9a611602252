#include "engine/core/biff/sst_writer.h"

#include "engine/core/biff/record_ids.h"
#include "engine/core/biff/writer_ids.h"

#include <algorithm>

DWORD CWBSstWriter::Add(const std::u16string& text) {
    ++m_total;
    auto [it, added] = m_numbers.try_emplace(text, static_cast<DWORD>(m_texts.size()));
    if (added)
        m_texts.push_back(text);
    return it->second;
}

DWORD CWBSstWriter::AddCell(const CWBCell* cell, const std::u16string& text) {
    const DWORD number = Add(text);
    m_cells.emplace_back(cell, number);
    return number;
}

LONG CWBSstWriter::NumberOfCell(const CWBCell* cell) {
    if (m_nextCell >= m_cells.size() || m_cells[m_nextCell].first != cell)
        return -1;
    return static_cast<LONG>(m_cells[m_nextCell++].second);
}

LONG CWBSstWriter::Find(const std::u16string& text) const {
    auto it = m_numbers.find(text);
    return it == m_numbers.end() ? -1 : static_cast<LONG>(it->second);
}

int CWBSstWriter::Buckets() const {
    const int distinct = static_cast<int>(m_texts.size());
    return distinct > 0 ? std::min((distinct + 14) / 15, 127) : 1;
}

int CWBSstWriter::StringsPerBucket() const {
    const int distinct = static_cast<int>(m_texts.size());
    const int buckets = Buckets();
    return std::max((distinct + buckets - 1) / buckets, 8);
}

void CWBSstWriter::Write(CWBRecordWriter& out) const {
    struct Bucket {
        DWORD position = 0;
        WORD offset = 0;
    };
    const int perBucket = StringsPerBucket();
    std::vector<Bucket> buckets(static_cast<size_t>(Buckets()));

    out.Begin(biff::kSst);
    out.U32(m_total);
    out.U32(Distinct());
    for (size_t n = 0; n < m_texts.size(); ++n) {
        const std::u16string& text = m_texts[n];
        out.MakeRoom(2 * static_cast<int>(text.size()) + 3);
        if (n % static_cast<size_t>(perBucket) == 0 && n / perBucket < buckets.size()) {
            const int offset = out.HeaderLength() + out.BodyLength();
            buckets[n / perBucket] = {static_cast<DWORD>(out.HeaderPosition() + offset),
                                      static_cast<WORD>(offset)};
        }
        out.U16(static_cast<WORD>(text.size()));
        out.String(text);
    }

    out.Begin(biff::kExtSst);
    out.U16(static_cast<WORD>(perBucket));
    for (const Bucket& bucket : buckets) {
        out.U32(bucket.position);
        out.U16(bucket.offset);
        out.U16(0);
    }
    out.Finish();
}
