#include "engine/core/framework/message_box.h"

#include "engine/core/framework/char_buf.h"
#include "engine/core/framework/shared_buffers.h"
#include "platform/responder.h"
#include "platform/window/input.h"

int EngineMessageBox(const char* text, UINT type) {
    return MessageBox(GetActiveWindow(), text, EngineCaption().GetText(), type);
}

int ResMessageBox(UINT stringId, UINT type) {
    CWSCharBuf text(stringId, 256);
    int answer = EngineMessageBox(text.Get(), type);
    text.Free();
    return answer;
}
