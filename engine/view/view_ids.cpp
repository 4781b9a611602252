/*
 * Hands out numbers for views and finds the views again by number. Two maps, one for each
 * direction, are changed together in ViewIdOf and ForgetViewId. A view has to be forgotten before
 * it is destroyed, or its number would lead to a dangling pointer.
 */
#include "engine/view/view_ids.h"

#include "engine/view/window_view.h"

#include <cstdint>
#include <unordered_map>

namespace {
// Like every view, used on the user-interface thread only.
struct ViewIdTable {
    std::unordered_map<const CWBView*, LONG> idOfView;
    std::unordered_map<LONG, CWBView*> viewOfId;
    LONG lastId = 0;
};

ViewIdTable& Ids() {
    static auto* table = new ViewIdTable; // views may end during exit
    return *table;
}
} // namespace

LONG ViewIdOf(CWBView* view) {
    if (view == nullptr)
        return 0;
    ViewIdTable& ids = Ids();
    if (auto found = ids.idOfView.find(view); found != ids.idOfView.end())
        return found->second;
    // Views that already have a number were answered above; only new ones get 0 here.
    if (ids.lastId == INT32_MAX)
        return 0;
    const LONG id = ++ids.lastId;
    ids.idOfView.emplace(view, id);
    ids.viewOfId.emplace(id, view);
    return id;
}

CWBView* ViewOfId(long id) {
    // Checked before the cast, which could cut down a wider long.
    if (id <= 0 || id > INT32_MAX)
        return nullptr;
    const ViewIdTable& ids = Ids();
    auto found = ids.viewOfId.find(static_cast<LONG>(id));
    return found != ids.viewOfId.end() ? found->second : nullptr;
}

void ForgetViewId(CWBView* view) {
    ViewIdTable& ids = Ids();
    auto found = ids.idOfView.find(view);
    if (found == ids.idOfView.end())
        return;
    // The number is read through `found`, so that entry must be erased last.
    ids.viewOfId.erase(found->second);
    ids.idOfView.erase(found);
}

CWBWindowView* WindowViewOfId(long id) {
    return dynamic_cast<CWBWindowView*>(ViewOfId(id));
}
