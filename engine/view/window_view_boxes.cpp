// CWBWindowView: the view's message boxes and the delete question.
#include "engine/view/window_view.h"

#include "engine/core/framework/res_string.h"
#include "platform/responder.h"
#include "platform/window.h"

namespace {
constexpr UINT kDeleteQuestion = 12033;
constexpr UINT kDeleteCaption = 12034;
constexpr int kMaxBoxText = 256;

CString BoxText(UINT id) {
    CString text;
    LoadEngineString(id, text);
    return text.Left(kMaxBoxText);
}
} // namespace

int CWBWindowView::ModalMessageBox(const char* text, const char* caption, UINT type) {
    return AskModal([&] { return ::MessageBox(GetWindow(), text, caption, type); });
}

int CWBWindowView::AskModal(const std::function<int()>& ask) {
    HWND focus = ::GetFocus();
    RaiseModal();
    const int answer = ask();
    LowerModal();
    if (focus != nullptr && focus == GetWindow())
        FireScrolled();
    else if (focus != nullptr && ::IsWindow(focus))
        ::SetFocus(focus);
    return answer;
}

void CWBWindowView::WarningBox(const char* text, CWBView* owner) {
    RaiseModal();
    CWBView::WarningBox(text, owner);
    LowerModal();
}

void CWBWindowView::ErrorBox(int code, CWBView* owner) {
    if (code == WBERR_NONE || code == WBERR_ABORTED)
        return;
    WarningBox(BoxText(static_cast<UINT>(code)).GetString(), owner);
}

WBError CWBWindowView::ConfirmDelete(int* kind) {
    if (kind == nullptr || *kind < 0 || *kind > 3)
        return WBERR_INVALID_PARAMETER;
    if (*kind != 0 || Selection().ObjectCount() == 0)
        return WBERR_NONE;
    int answer =
        ModalMessageBox(BoxText(kDeleteQuestion).GetString(), BoxText(kDeleteCaption).GetString(),
                        MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL);
    if (answer != IDYES)
        return WBERR_ABORTED;
    *kind = 1;
    return WBERR_NONE;
}
