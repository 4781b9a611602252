#include "Ledgerly/shell/MenuBuilder.h"

#include "Ledgerly/shell/CommandIds.h"
#include "platform/bitmap_table.h"
#include "platform/wx/controls/wx_text.h"
#include "platform/wx/key_codes.h"

#include <wx/artprov.h>
#include <wx/aui/auibar.h>
#include <wx/filehistory.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/mstream.h>

namespace {

constexpr int kToolPicture = 16;
// The pictures of a context menu's items.
constexpr int kMenuPictureWidth = 16;
constexpr int kMenuPictureHeight = 15;

// The program's own picture under a number, or the stock one named.
wxBitmap ToolPicture(const ToolBarButton& button) {
    if (button.stockArt)
        return wxArtProvider::GetBitmap(wxString(button.stockArt), wxART_TOOLBAR,
                                        wxSize(kToolPicture, kToolPicture));
    std::span<const unsigned char> bytes = FindBitmapResource(button.command);
    if (bytes.empty())
        return wxBitmap(kToolPicture, kToolPicture);
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    return wxBitmap(wxImage(stream, wxBITMAP_TYPE_BMP));
}

} // namespace

wxMenu* BuildPopupMenu(const MenuEntry& popup, wxFileHistory* recentFiles) {
    return BuildPictureMenu(popup, nullptr, recentFiles);
}

wxMenu* BuildPictureMenu(const MenuEntry& popup, const ToolBarResource* pictures,
                         wxFileHistory* recentFiles) {
    auto* menu = new wxMenu;
    for (const MenuEntry& entry : popup.items) {
        switch (entry.kind) {
        case MenuEntry::Kind::Command: {
            auto* item = new wxMenuItem(menu, WxIdFromCommand(entry.id), WxFromCString(entry.text));
            // The tool bar's picture of the command, where it has one; the
            // toolkit wants it before the item joins the menu.
            for (const ToolBarButton& button :
                 pictures ? pictures->buttons : std::span<const ToolBarButton>()) {
                if (button.command != entry.id)
                    continue;
                wxImage image = ToolPicture(button).ConvertToImage();
                if (image.IsOk())
                    item->SetBitmap(wxBitmap(image.Rescale(kMenuPictureWidth, kMenuPictureHeight)));
                break;
            }
            menu->Append(item);
            break;
        }
        case MenuEntry::Kind::Check:
            menu->AppendCheckItem(WxIdFromCommand(entry.id), WxFromCString(entry.text));
            break;
        case MenuEntry::Kind::Separator:
            menu->AppendSeparator();
            break;
        case MenuEntry::Kind::Popup:
            menu->AppendSubMenu(BuildPictureMenu(entry, pictures, recentFiles),
                                WxFromCString(entry.text));
            break;
        case MenuEntry::Kind::RecentFiles:
            if (recentFiles) {
                auto* recent = new wxMenu;
                recentFiles->UseMenu(recent);
                recentFiles->AddFilesToMenu(recent);
                menu->AppendSubMenu(recent, WxFromCString(entry.text));
            }
            break;
        }
    }
    return menu;
}

wxMenuBar* BuildMenuBar(const MenuResource& resource, wxFileHistory& recentFiles) {
    auto* bar = new wxMenuBar;
    for (const MenuEntry& popup : resource.popups)
        bar->Append(BuildPopupMenu(popup, &recentFiles), WxFromCString(popup.text));
    return bar;
}

wxAcceleratorTable BuildAccelerators(std::span<const AcceleratorEntry> keys) {
    std::vector<wxAcceleratorEntry> entries;
    for (const AcceleratorEntry& key : keys) {
        int flags = wxACCEL_NORMAL;
        if (key.modifiers & AcceleratorEntry::kControl)
            flags |= wxACCEL_CTRL;
        if (key.modifiers & AcceleratorEntry::kShift)
            flags |= wxACCEL_SHIFT;
        if (key.modifiers & AcceleratorEntry::kAlt)
            flags |= wxACCEL_ALT;
        entries.emplace_back(flags, WxKeyFromVirtual(key.virtualKey), WxIdFromCommand(key.command));
    }
    return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}

wxAuiToolBar* BuildToolBar(wxWindow* parent, const ToolBarResource& resource) {
    auto* bar = new wxAuiToolBar(parent, static_cast<int>(resource.id), wxDefaultPosition,
                                 wxDefaultSize, wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_GRIPPER);
    bar->SetName(WxFromCString(resource.windowName));
    for (const ToolBarButton& button : resource.buttons) {
        if (button.command == 0)
            bar->AddSeparator();
        else
            bar->AddTool(WxIdFromCommand(button.command), wxString(), ToolPicture(button),
                         WxFromCString(button.name));
    }
    bar->Realize();
    return bar;
}
