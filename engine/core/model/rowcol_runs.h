// The attributes of a sheet's rows or columns (size, format, merge index,
// hidden, outline level and other flags) as a doubly linked list of runs:
// maximal intervals of neighbouring items with equal attributes. Every
// write splits runs at its ends and merges equal neighbours, so the list
// stays minimal; a cursor keeps neighbouring look-ups short.
#pragma once

#include "engine/core/framework/errors.h"
#include "platform/types.h"

class CWBSheet;

struct CWBRowColRun {
    enum Flags : WORD {
        kAuto = 0x01, // the size follows the contents
        kHidden = 0x02,
        kDefaultSize = 0x04, // the size follows the axis default
        kLevelMask = 0x38,   // outline level 0..7
        kCollapsed = 0x40,
        kChanged = 0x80, // to be measured again; ignored by comparison
    };
    static constexpr int kLevelShift = 3;

    LONG first = 0;
    LONG last = 0;
    WORD size = 0;
    WORD format = 15;
    SHORT merge = -1;
    WORD flags = 0;
    CWBRowColRun* prev = nullptr;
    CWBRowColRun* next = nullptr;

    // Equal attributes: everything but the changed mark and the links.
    bool SameAttributes(const CWBRowColRun& other) const {
        return (flags & 0x7F) == (other.flags & 0x7F) && size == other.size &&
               format == other.format && merge == other.merge;
    }
    bool IsHidden() const { return (flags & kHidden) != 0 || (size == 0 && (flags & kAuto) == 0); }
    int Level() const { return (flags & kLevelMask) >> kLevelShift; }

    static void* operator new(std::size_t size);
    static void operator delete(void* block);
};

// A format change applied over runs: each format index maps to a new one.
class CWBFormatMapping {
public:
    virtual ~CWBFormatMapping() = default;
    virtual WORD MapFormat(WORD format) = 0;
    // Told that it runs over row or column runs, for the duration.
    virtual void SetOverRuns(bool /*overRuns*/) {}
};

class CWBRowColInfo {
public:
    enum AxisFlags : WORD { kAxisAuto = 0x01 };
    enum PendingFlags : WORD { kRowsChangedPending = 0x01 };

    CWBRowColInfo() = default;
    ~CWBRowColInfo() { RemoveAll(); }
    CWBRowColInfo(const CWBRowColInfo&) = delete;
    CWBRowColInfo& operator=(const CWBRowColInfo&) = delete;

    // One run over 0..maximum with the default size, format 15, no merge,
    // the automatic bit as given and the default-size bit.
    void Init(LONG maximum, WORD defaultSize, bool automatic, WORD auxValue);

    // The run holding index; null outside 0..maximum.
    CWBRowColRun* FindRun(LONG index);
    WORD GetSize(LONG index);
    SHORT GetMergeIndex(LONG index);
    bool IsHidden(LONG index);

    // The general setter; throws CWSMemoryException when a split fails.
    void SetAttributes(LONG first, LONG last, bool defaultSize, WORD size, bool automatic,
                       WORD format, SHORT merge, bool hidden, int level, bool collapsed);
    void SetRun(LONG first, LONG last, const CWBRowColRun& run);
    // Sizes; over the whole axis the default changes too. 0 or 3.
    WBError SetSize(CWBSheet* sheet, LONG first, LONG last, WORD size, bool automatic,
                    bool useDefault);
    WBError SetSizeRaw(LONG first, LONG last, WORD size, bool useDefault);
    void SetDefaultSize(CWBSheet* sheet, WORD size, bool automatic);
    // Un-hiding a zero-size piece gives it the default size. 0 or 3.
    WBError SetHidden(LONG first, LONG last, bool hidden);
    void SetFormatIndex(LONG first, LONG last, WORD format);
    void ApplyFormatChange(LONG first, LONG last, CWBFormatMapping& mapping);
    // 35 for the whole axis, else 0 or 3.
    WBError SetMergeIndex(LONG first, LONG last, SHORT merge);
    void MarkChanged(LONG first, LONG last);
    void RecomputeStarts();
    void RemoveAll();
    void CopyFrom(const CWBRowColInfo& other);
    // Fills count positions from a with source's runs from c; a source of
    // fewer than count positions repeats. Formats are mapped between books
    // by the copy context.
    void CopyRuns(LONG a, LONG count, LONG c, LONG sourceCount, CWBRowColInfo& source);
    // Moves count positions from b to a; what the target leaves of the
    // source span becomes fresh default runs.
    void MoveRuns(LONG a, LONG b, LONG count);

    LONG GetMaxIndex() const { return m_maxIndex; }
    WORD GetDefaultSize() const { return m_defaultSize; }
    bool IsAxisAuto() const { return (m_axisFlags & kAxisAuto) != 0; }
    WORD GetAuxValue() const { return m_auxValue; }
    void SetAuxValue(WORD value) { m_auxValue = value; }
    WORD GetPending() const { return m_pending; }
    void ClearPending() { m_pending = 0; }
    const CWBRowColRun* FirstRun() const { return m_first; }
    const CWBRowColRun* Cursor() const { return m_cursor; }
    int RunCount() const;

private:
    template <class Change> void Modify(LONG first, LONG last, Change change);
    template <class Change> WBError ModifyCatching(LONG first, LONG last, Change change);
    CWBRowColRun FreshDefaultRun() const;
    void Unlink(CWBRowColRun* run);
    void MergeEqualNeighbours();

    WORD m_pending = 0;
    LONG m_maxIndex = 0;
    CWBRowColRun* m_first = nullptr;
    CWBRowColRun* m_cursor = nullptr;
    WORD m_axisFlags = 0;
    WORD m_defaultSize = 0;
    WORD m_auxValue = 0;
};

// The printed pages along one axis: {first, last} per page.
class CWBPageSpans {
public:
    CWBPageSpans() = default;
    ~CWBPageSpans() { RemoveAll(); }
    CWBPageSpans(const CWBPageSpans&) = delete;
    CWBPageSpans& operator=(const CWBPageSpans&) = delete;

    void RemoveAll();
    // Grows by exactly one pair; throws CWSMemoryException.
    void Add(LONG first, LONG last);
    // False for an index at or beyond the count.
    bool Get(int index, LONG* first, LONG* last) const;
    int GetCount() const { return m_count; }

private:
    WORD m_count = 0;
    LONG* m_pairs = nullptr;
};
