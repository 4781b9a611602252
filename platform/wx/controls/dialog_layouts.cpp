#include "platform/wx/controls/dialog_layouts.h"

#include "platform/cstring.h"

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

} // namespace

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
