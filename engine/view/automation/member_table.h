// The one description of the workbook control's automation members: for
// every DISPID its call kind, the types its arguments are converted to,
// the type of its answer and its marks, and for the members the type
// library names their declaration. The dispatch checks calls against it
// and the type information is read from it.
#pragma once

#include "platform/automation.h"

#include <cstddef>
#include <span>

enum class MemberCall : unsigned char {
    kGetPut, // a property answering gets and taking puts
    kGet,    // a property answering gets only
    kMethod,
};

// Marks of a member.
enum : unsigned {
    kDesignRefused = 0x01, // refused while the container is in design mode
    kReadOnly = 0x02,      // the put passes the argument check, then is refused
    kScriptUnsafe = 0x04,  // refused once the control is safe for scripting
    kNotifies = 0x08,      // a put sends the property-changed notification
    kLongText = 0x10,      // text answers take 16,384 bytes, not 2,048
    // Kept for callers that use it: the arguments are checked and the
    // answer is the zero of its type (or, for a short, the caller's value).
    kCheckOnly = 0x40,
};

// Where a named member appears: the book's interface, the book view's, or
// both; the book view declares ColWidth and RowHeight puts with a result;
// a property variable is read and written by name, without parameters.
enum : unsigned {
    kBookOnly = 0x1,
    kViewOnly = 0x2,
    kBookAndView = kBookOnly | kViewOnly,
    kViewPutsHresult = 0x4,
    kPropertyVariable = 0x8,
};

struct MemberName {
    const char* name;
    unsigned long helpContext;
    // "type name, ..." with "[out]" after an output; null for a property
    // variable.
    const char* parameters;
    const char* result; // the declared type of the answer
    unsigned where;
    const char* helpString; // null: " "
};

// Argument and answer types, one letter each: l long, s short, b boolean,
// t text, d double, f float, o object, v VARIANT unconverted, u unsigned
// long; upper case for a by-reference output the member writes back.
struct MemberDesc {
    DISPID id;
    MemberCall call;
    const char* params; // the indexes of a property, the parameters of a method
    char value;         // the property's value or the method's answer; 0 none
    unsigned marks;
    MemberName named{};

    bool IsProperty() const { return call != MemberCall::kMethod; }
    size_t ParamCount() const;
};

// Every member, the named ones first in the type library's order.
std::span<const MemberDesc> AutomationMembers();
// The member of a DISPID (pending ones included), or null.
const MemberDesc* FindMember(DISPID id);
// The type a letter converts to (VT_BYREF with it for an upper-case one).
VARTYPE MemberArgType(char code);
