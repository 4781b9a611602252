// The two argument walkers of the variable-count summary functions. A
// walk visits the arguments in order (numbers, truth values, errors, texts,
// empty arguments, single cells, areas, lists of areas, 3-D areas; the
// stored cells of ranges row by row) and hands them to a sink. On failure
// the offending error is placed (in the result slot for an error read from
// a cell, in the argument's slot otherwise) and the first error is kept
// over all argument slots.
#pragma once

#include "engine/core/model/value.h"

// What a walker hands one evaluation. Each hook answers 0 to go on or an error code that ends the
// walk.
class CWBNumSink {
public:
    virtual int AddNumber(double x) = 0;

protected:
    ~CWBNumSink() = default;
};

class CWBValueSink {
public:
    // A direct argument: its slot, which the hook may convert in place.
    virtual int AddValue(CWBValue& arg) = 0;
    // A stored cell of a referenced range.
    virtual int AddCell(const CWBValue& cell) = 0;

protected:
    ~CWBValueSink() = default;
};

enum WBValueWalkOption : int {
    kWalkErrorsPass = 0x01, // errors reach the sink instead of ending the walk
    kWalkTextPasses = 0x02, // direct texts reach the sink instead of #VALUE!
};

// Walks the arguments; false when the walk failed (the first slot then
// holds the first error and the others are released). Sink: a CWBNumSink
// (a CWBValueSink) or a class derived from it; the walk is made for each
// sink class, so a final sink's hooks are called directly, not through
// its virtual table, once for every cell of every range.
template <class Sink> bool WalkNumbers(CWBValue* first, int count, Sink& sink);
template <class Sink> bool WalkValues(CWBValue* first, int count, int options, Sink& sink);
// Releases every argument slot but the first.
void ReleaseArgs(CWBValue* first, int count);

// Calls fn(sheet, range) for each area of a reference (a single cell as a
// one-cell area; a 3-D area once per sheet, in sheet order). fn answers 0
// to go on or an error code that ends the walk. Answers 0, fn's code, or
// #REF! for a sheet that is gone. Values that are no reference: #VALUE!.
template <class Fn> int ForEachRefArea(const CWBValue& ref, Fn&& fn);

// The same for each stored cell: fn(row, col, value) answers 0 or a code.
template <class Fn> int ForEachRefCell(const CWBValue& ref, Fn&& fn);

#include "engine/core/functions/arg_walkers_impl.h"
