#include "Ledgerly/shell/CommandIds.h"

#include "Ledgerly/res/MenuTables.h"
#include "Ledgerly/res/ResourceIds.h"

#include <map>
#include <span>

namespace {

// wx's stock ids end here; the program's ids start after them.
constexpr int kFirstWxId = 6000;

void CollectMenuCommands(std::span<const MenuEntry> entries, std::set<UINT>& commands) {
    for (const MenuEntry& entry : entries) {
        if (entry.kind == MenuEntry::Kind::Command || entry.kind == MenuEntry::Kind::Check)
            commands.insert(entry.id);
        CollectMenuCommands(entry.items, commands);
    }
}

struct CommandTable {
    std::map<UINT, int> toWx;
    std::map<int, UINT> fromWx;
};

const CommandTable& Table() {
    static const CommandTable table = [] {
        CommandTable t;
        int next = kFirstWxId;
        for (UINT command : KnownCommands()) {
            t.toWx[command] = next;
            t.fromWx[next] = command;
            ++next;
        }
        return t;
    }();
    return table;
}

} // namespace

const std::set<UINT>& KnownCommands() {
    static const std::set<UINT> commands = [] {
        std::set<UINT> all;
        for (const MenuResource* menu :
             {&FrameMenu(), &ReturnMenu(), &ContextMenus(), &FormPopupMenu()})
            CollectMenuCommands(menu->popups, all);
        for (const AcceleratorEntry& key : FrameAccelerators())
            all.insert(key.command);
        for (const ToolBarResource* bar : {&MainToolBar(), &TaxReturnToolBar()})
            for (const ToolBarButton& button : bar->buttons)
                if (button.command)
                    all.insert(button.command);
        for (UINT command = ID_FILE_MRU_FIRST; command <= ID_FILE_MRU_LAST; ++command)
            all.insert(command);
        for (UINT command = ID_WINDOW_RETURN_FIRST; command <= ID_WINDOW_RETURN_LAST; ++command)
            all.insert(command);
        // The submission history's commands that the submission code sends
        // to the frame; no menu carries them.
        for (UINT command :
             {ID_HISTORY_T1135, ID_HISTORY_T1134, ID_HISTORY_T106, ID_HISTORY_T1134_SUPPLEMENT,
              ID_HISTORY_ALL, ID_HISTORY_RC59, ID_HISTORY_EDOCUMENTS_T106,
              ID_HISTORY_EDOCUMENTS_T1134, ID_HISTORY_EDOCUMENTS_T1135, ID_HISTORY_AT1})
            all.insert(command);
        return all;
    }();
    return commands;
}

int WxIdFromCommand(UINT command) {
    auto it = Table().toWx.find(command);
    return it == Table().toWx.end() ? -1 : it->second;
}

UINT CommandFromWxId(int id) {
    auto it = Table().fromWx.find(id);
    return it == Table().fromWx.end() ? 0 : it->second;
}
