#include "platform/wx/controls/dialog_layouts.h"

#include "platform/cstring.h"
#include "platform/window/controls.h"
#include "platform/window/styles.h"
#include "platform/wx/controls/tab_ctrl.h"
#include "platform/wx/controls/wx_text.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <map>
#include <string>
#include <vector>

namespace {

struct ModuleLayouts {
    std::string module;
    StringTableKind kind;
    std::map<UINT, DialogTemplate> layouts;
};

// Registration order within each kind; program modules are searched first.
std::vector<ModuleLayouts>& Modules() {
    static std::vector<ModuleLayouts> modules;
    return modules;
}

std::map<std::string, DialogControlMaker>& ControlClasses() {
    static std::map<std::string, DialogControlMaker> classes;
    return classes;
}

std::string ClassKey(const char* className) {
    CString key(className);
    key.MakeUpper();
    return key.str();
}

wxString ItemText(const DialogItemTemplate& item) {
    return WxFromCString(CString(item.text));
}

// One control of a layout, by the class its template names; a class no one
// made is an empty window holding its place and id.
wxWindow* MakeControl(wxWindow* parent, const DialogItemTemplate& item) {
    const wxPoint position(item.rect.left, item.rect.top);
    const wxSize size(item.rect.right - item.rect.left, item.rect.bottom - item.rect.top);
    CString kind(item.className.c_str());
    kind.MakeUpper();
    if (kind == "BUTTON") {
        auto* button = new wxButton(parent, item.id, ItemText(item), position, size);
        if (item.style & BS_DEFPUSHBUTTON)
            button->SetDefault();
        return button;
    }
    if (kind == "STATIC") {
        const long align = (item.style & SS_RIGHT)    ? wxALIGN_RIGHT
                           : (item.style & SS_CENTER) ? wxALIGN_CENTRE_HORIZONTAL
                                                      : wxALIGN_LEFT;
        return new wxStaticText(parent, item.id, ItemText(item), position, size,
                                align | wxST_NO_AUTORESIZE);
    }
    if (kind == "EDIT") {
        long style = 0;
        if (item.style & ES_MULTILINE)
            style |= wxTE_MULTILINE;
        if (item.style & ES_READONLY)
            style |= wxTE_READONLY;
        if (item.style & ES_RIGHT)
            style |= wxTE_RIGHT;
        return new wxTextCtrl(parent, item.id, ItemText(item), position, size, style);
    }
    if (kind == CTabCtrl::kClassName) {
        auto* tabs = new CTabCtrl;
        tabs->Create(parent, item.id, position, size);
        return tabs;
    }
    if (const DialogControlMaker* maker = FindDialogControlClass(item.className.c_str()))
        return (*maker)(parent, item);
    return new wxWindow(parent, item.id, position, size);
}

} // namespace

void LayOutControls(wxWindow* parent, const DialogTemplate& layout) {
    for (const DialogItemTemplate& item : layout.items) {
        wxWindow* control = MakeControl(parent, item);
        if (control && (item.style & WS_DISABLED))
            control->Disable();
    }
}

void RegisterDialogLayout(const char* module, UINT id, const DialogTemplate& layout,
                          StringTableKind kind) {
    const std::string name = module ? module : "";
    for (ModuleLayouts& entry : Modules()) {
        if (entry.module == name) {
            entry.layouts[id] = layout;
            return;
        }
    }
    Modules().push_back({name, kind, {{id, layout}}});
}

void UnregisterDialogLayouts(const char* module) {
    const std::string name = module ? module : "";
    std::erase_if(Modules(), [&](const ModuleLayouts& entry) { return entry.module == name; });
}

const DialogTemplate* FindDialogLayout(UINT id) {
    for (StringTableKind kind : {StringTableKind::Program, StringTableKind::Library}) {
        for (const ModuleLayouts& entry : Modules()) {
            if (entry.kind != kind)
                continue;
            auto found = entry.layouts.find(id);
            if (found != entry.layouts.end())
                return &found->second;
        }
    }
    return nullptr;
}

bool RegisterDialogControlClass(const char* className, DialogControlMaker maker) {
    return ControlClasses().emplace(ClassKey(className), std::move(maker)).second;
}

const DialogControlMaker* FindDialogControlClass(const char* className) {
    auto found = ControlClasses().find(ClassKey(className));
    return found == ControlClasses().end() ? nullptr : &found->second;
}
