// The workbook control's type information: the library of its 20 type
// descriptions (enumerations, the rectangle and search interfaces, the
// book, its events and the book view), read from constant tables and the
// member table. Names answer their DISPIDs; members reached only by number
// are not named.
#pragma once

#include "platform/type_info.h"

extern const GUID kBookLibraryId;   // {67F88100-0BC8-4041-B023-A2DA67BA72BA}
extern const GUID kBookInterfaceId; // the book's dispatch interface, {67F88101-...}
extern const GUID kBookClassId;     // the workbook control's class, {67F88103-...}

// The library, with one new reference.
HRESULT LoadBookTypeLib(ITypeLib** library);
// The description of the book's dispatch interface (IVELDBook).
HRESULT GetBookTypeInfo(ITypeInfo** info);
// The description of the library's type with that identifier
// (TYPE_E_ELEMENTNOTFOUND for none).
HRESULT GetTypeInfoOfGuid(const GUID& id, ITypeInfo** info);
