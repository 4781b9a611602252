// CLoadLib: a dynamic library loaded by path for the life of the object,
// through the platform's loader. It can be moved, not copied, so the
// library is freed once.
#pragma once

#include "VexaExt/VexaExtExport.h"
#include "platform/cstring.h"
#include "platform/dynlib.h"

class VEXAEXT_API CLoadLib {
public:
    CLoadLib();
    explicit CLoadLib(CString path);
    CLoadLib(CLoadLib&& other) noexcept;
    CLoadLib& operator=(CLoadLib&& other) noexcept;
    CLoadLib(const CLoadLib&) = delete;
    CLoadLib& operator=(const CLoadLib&) = delete;
    virtual ~CLoadLib();

    // The exported function's address, null when it or the library is
    // missing.
    FARPROC GetProcAddress(CString name);
    bool IsLoaded() const { return m_library != nullptr; }

private:
    void Free();

    HMODULE m_library = nullptr;
};
