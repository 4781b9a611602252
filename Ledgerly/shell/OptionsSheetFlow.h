// The Options sheet's OK without its window. Each page that exists handles
// its own OK in order (storing its settings); a page may clear the sheet's
// confirmed flag, which sends the user back to that page once before the
// sheet may close.
#pragma once

#include "platform/types.h"

#include <vector>

class OptionsSheetPage {
public:
    virtual ~OptionsSheetPage() = default;
    // Whether the page's window was made (a page never shown has none).
    virtual bool PageExists() const = 0;
    virtual void OnPageOk() = 0;
};

// Runs the pages' OK handling. After each page, a cleared flag is set again
// and the sheet stays open on that page: its index is answered. -1 when
// every page was handled and the sheet closes with OK.
int RunOptionsSheetOk(const std::vector<OptionsSheetPage*>& pages, BYTE& confirmed);
