// Type information of objects that scripts drive: a library of type
// descriptions (enumerations, interfaces, classes), each answering its
// attributes, its members and the DISPIDs of member names. A small
// interface of our own over constant tables; no binary library is read.
#pragma once

#include "platform/com_object.h"

enum TYPEKIND { TKIND_ENUM = 0, TKIND_INTERFACE = 3, TKIND_DISPATCH = 4, TKIND_COCLASS = 5 };

enum : WORD {
    TYPEFLAG_FAPPOBJECT = 0x1,
    TYPEFLAG_FCANCREATE = 0x2,
    TYPEFLAG_FHIDDEN = 0x10,
    TYPEFLAG_FCONTROL = 0x20,
    TYPEFLAG_FDUAL = 0x40,
    TYPEFLAG_FNONEXTENSIBLE = 0x80,
    TYPEFLAG_FOLEAUTOMATION = 0x100,
    TYPEFLAG_FDISPATCHABLE = 0x1000,
};

// What a member entry is: a method, one half of a property, a property
// variable (read and written by name), or a constant of an enumeration.
enum class MemberKind { kMethod, kPropertyGet, kPropertyPut, kProperty, kConstant };

struct PARAMINFO {
    const char* name; // null for a property put's value
    const char* type; // as declared: "long", "short*", "OLE_COLOR", "BSTR"...
    bool out;
};

struct MEMBERINFO {
    DISPID memid;
    MemberKind kind;
    const char* name;
    const char* helpString; // null when none
    DWORD helpContext;
    UINT paramCount;
    const PARAMINFO* params;
    const char* resultType; // "void" for none; the property's type
    LONG value;             // a constant's value
};

struct TYPEATTR {
    const char* name;
    GUID guid;
    TYPEKIND typekind;
    WORD typeFlags;
    DWORD helpContext;
    const char* documentation; // null when none
    UINT memberCount;
};

class ITypeInfo : public IUnknown {
public:
    virtual HRESULT GetTypeAttr(TYPEATTR* attr) = 0;
    // TYPE_E_ELEMENTNOTFOUND past the last member.
    virtual HRESULT GetMember(UINT index, MEMBERINFO* member) = 0;
    // names[0] is a member's name (any case); the others its parameters'.
    // DISP_E_UNKNOWNNAME, with DISPID_UNKNOWN, for a name it has not.
    virtual HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, DISPID* ids) = 0;

protected:
    ~ITypeInfo() = default;
};

struct TLIBATTR {
    const char* name;
    GUID guid;
    LCID lcid;
    WORD majorVersion;
    WORD minorVersion;
    const char* helpFile;
};

class ITypeLib : public IUnknown {
public:
    virtual HRESULT GetLibAttr(TLIBATTR* attr) = 0;
    virtual UINT GetTypeInfoCount() = 0;
    // TYPE_E_ELEMENTNOTFOUND past the last description.
    virtual HRESULT GetTypeInfo(UINT index, ITypeInfo** info) = 0;

protected:
    ~ITypeLib() = default;
};
