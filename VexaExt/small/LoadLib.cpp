#include "VexaExt/small/LoadLib.h"

#include <utility>

CLoadLib::CLoadLib() = default;

CLoadLib::CLoadLib(CString path) : m_library(LoadLibrary(path)) {}

CLoadLib::CLoadLib(CLoadLib&& other) noexcept
    : m_library(std::exchange(other.m_library, nullptr)) {}

CLoadLib& CLoadLib::operator=(CLoadLib&& other) noexcept {
    if (this != &other) {
        Free();
        m_library = std::exchange(other.m_library, nullptr);
    }
    return *this;
}

CLoadLib::~CLoadLib() {
    Free();
}

FARPROC CLoadLib::GetProcAddress(CString name) {
    return m_library ? ::GetProcAddress(m_library, name) : nullptr;
}

void CLoadLib::Free() {
    if (m_library)
        FreeLibrary(std::exchange(m_library, nullptr));
}
