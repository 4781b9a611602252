#include "VexaExt/frame/LibraryMessages.h"

#include "platform/window/message_queue.h"

namespace vexaext {

namespace {

struct Registered {
    UINT dateTimeEdit;
    UINT hyperlinkClicked;
};

const Registered& Messages() {
    static const Registered registered{RegisterWindowMessage(kDateTimeEditMessageName),
                                       RegisterWindowMessage(kHyperlinkClickedMessageName)};
    return registered;
}

} // namespace

void RegisterLibraryMessages() {
    Messages();
}

UINT DateTimeEditMessage() {
    return Messages().dateTimeEdit;
}

UINT HyperlinkClickedMessage() {
    return Messages().hyperlinkClicked;
}

} // namespace vexaext
