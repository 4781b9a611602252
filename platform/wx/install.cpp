#include "platform/wx/internal/backend_impl.h"
#include "platform/wx/wx_backend.h"

void InstallWxBackend() { SetWindowBackend(&platform_wx::WxBackend::Get()); }
