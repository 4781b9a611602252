#include "platform/wx/gtk_printers.h"
#include "platform/wx/internal/backend_impl.h"
#include "platform/wx/internal/desktop_colours.h"
#include "platform/wx/wx_backend.h"
#include "platform/wx/wx_clipboard.h"
#include "platform/wx/wx_responder.h"

void InstallWxBackend() {
    static auto* responder = new WxResponder;
    static auto* clipboard = new WxClipboardStore;
    static auto* printers = new platform_wx::GtkPrinterProvider;
    SetWindowBackend(&platform_wx::WxBackend::Get());
    SetResponder(responder);
    SetClipboardStore(clipboard);
    SetPrinterProvider(printers);
    platform_wx::FollowDesktopColours();
}
