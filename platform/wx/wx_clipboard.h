// The desktop's clipboard (the X CLIPBOARD selection) through wxClipboard:
// text in UTF-8 with LF line ends there, Windows-1252 with CR LF here.
#pragma once

#include "platform/clipboard.h"
#include "platform/wx/export.h"

class PLATFORM_WX_API WxClipboardStore : public ClipboardStore {
public:
    bool SetText(const std::string& text) override;
    std::optional<std::string> GetText() override;
    bool Clear() override;
};
