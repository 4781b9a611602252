// CWBFunc: the record of one built-in worksheet function and its kinds.
// A record carries what the parser and the formula writer need (names,
// function number, argument bounds, the arguments kept as references, the
// volatile and reference-returning flags) and the evaluation entry.
//
// Calling convention: the arguments lie in consecutive slots of the value
// stack (calc/value_stack.h) from `first`; the record writes its result
// into the first slot and releases the others (with keep-first-error when
// it ends in an error).
#pragma once

#include "engine/core/calc/arg_walkers.h"
#include "engine/core/model/value.h"
#include "platform/types.h"

#include <string>

enum WBFuncFlag : WORD {
    kFuncVarArgs = 0x01,
    kFuncVolatile = 0x02,
    kFuncReturnsRef = 0x08,
    kFuncNamePending = 0x10, // localized name not loaded yet
};

// Function numbers index a table of this many slots.
constexpr int kWBFuncSlots = 347;
// A record numbered 347 or more is never registered (MIRR's private walker).
constexpr WORD kWBUnregisteredFunc = 65'535;
// The localized name of function n is engine string kWBFuncNameBase + n.
constexpr UINT kWBFuncNameBase = 13'000;
// Reference-argument masks: every argument; all but the first.
constexpr BYTE kRefMaskAll = 255;
constexpr BYTE kRefMaskAllButFirst = 254;

class CWBFunc {
public:
    // A record whose localized name is loaded at start-up.
    CWBFunc(const char* englishName, bool variable, WORD number, BYTE minArgs, BYTE maxArgs);
    // A record whose name is fixed text (never localized).
    CWBFunc(const char* fixedName, const char* englishName, bool variable, WORD number,
            BYTE minArgs, BYTE maxArgs);
    virtual ~CWBFunc() = default;
    CWBFunc(const CWBFunc&) = delete;
    CWBFunc& operator=(const CWBFunc&) = delete;

    // The base forwards to Eval; variable-count kinds override it. May move
    // the value stack's top (IF and CHOOSE).
    virtual void EvalVar(CWBValue* first, int count);
    // The base does nothing: the first slot stays as the result.
    virtual void Eval(CWBValue* first);

    // The localized name, or the English one until it is loaded.
    const char* GetName() const;
    const char* GetEnglishName() const { return m_englishName; }
    UINT GetNameId() const { return m_nameId; }
    WORD GetFlags() const { return m_flags; }
    WORD GetNumber() const { return m_number; }
    // Fixed-arity records: slots from the first argument to the last
    // (n - 1; -1 for none, so the result slot is the one above the top).
    int GetArgDistance() const { return m_argDistance; }
    int GetMinArgs() const { return m_minArgs; }
    int GetMaxArgs() const { return m_maxArgs; }
    BYTE GetRefMask() const { return m_refMask; }
    bool IsVarArgs() const { return (m_flags & kFuncVarArgs) != 0; }
    bool IsVolatile() const { return (m_flags & kFuncVolatile) != 0; }
    bool ReturnsRef() const { return (m_flags & kFuncReturnsRef) != 0; }
    // Argument i (from 0) is compiled as a reference; from the eighth on
    // bit 7 answers.
    bool IsRefArg(int i) const { return (m_refMask & (1u << (i < 7 ? i : 7))) != 0; }

    // Set by the families when they register the record.
    CWBFunc& SetVolatile() {
        m_flags |= kFuncVolatile;
        return *this;
    }
    CWBFunc& SetReturnsRef() {
        m_flags |= kFuncReturnsRef;
        return *this;
    }
    CWBFunc& SetRefMask(BYTE mask) {
        m_refMask = mask;
        return *this;
    }

    // Start-up: the loaded name (empty: the English one serves).
    void SetLocalizedName(const char* name);

protected:
    void SetArgDistance(int slots) { m_argDistance = slots; }

private:
    std::string m_localName;
    const char* m_englishName;
    UINT m_nameId = 0;
    WORD m_flags = 0;
    WORD m_number = 0;
    int m_argDistance = 0;
    BYTE m_minArgs = 0;
    BYTE m_maxArgs = 0;
    BYTE m_refMask = 0;
};

// A fixed count of 0 to 4 arguments.
class CWBFixedFunc : public CWBFunc {
public:
    CWBFixedFunc(const char* englishName, WORD number, int arity);
};

// A variable count between the bounds.
class CWBVarFunc : public CWBFunc {
public:
    CWBVarFunc(const char* englishName, WORD number, BYTE minArgs, BYTE maxArgs);
};

// Walker records: 1 to 30 arguments, all kept as references. The
// evaluation state is a local of each walk: Acc is constructed (Begin),
// fed, then finishes into the result slot.
class CWBNumWalk : public CWBVarFunc {
public:
    CWBNumWalk(const char* englishName, WORD number);
};

class CWBValueWalk : public CWBVarFunc {
public:
    // options: WBValueWalkOption bits.
    CWBValueWalk(const char* englishName, WORD number, int options);
    int GetOptions() const { return m_options; }

private:
    int m_options;
};

// Acc: a CWBNumSink constructible from the record, with
// `void Finish(CWBValue& result)`.
template <class Acc> class CWBNumWalkOf : public CWBNumWalk {
public:
    using CWBNumWalk::CWBNumWalk;
    void EvalVar(CWBValue* first, int count) override {
        Acc acc(*this);
        if (!WalkNumbers(first, count, acc))
            return;
        ReleaseArgs(first, count);
        acc.Finish(*first);
    }
};

// Acc: a CWBValueSink constructible from the record, with
// `void Finish(CWBValue& result)`.
template <class Acc> class CWBValueWalkOf : public CWBValueWalk {
public:
    using CWBValueWalk::CWBValueWalk;
    void EvalVar(CWBValue* first, int count) override {
        Acc acc(*this);
        if (!WalkValues(first, count, GetOptions(), acc))
            return;
        ReleaseArgs(first, count);
        acc.Finish(*first);
    }
};
