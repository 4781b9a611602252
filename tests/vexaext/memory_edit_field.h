// A single-line edit field in memory, answering an edit's rules the way a
// Windows edit control answers its messages: the tests' stand-in for the
// wx text control. It also plays the message loop around the rules: a key
// is its key-down, its default handling when the handler leaves it, then
// its character.
#pragma once

#include "VexaExt/edits/EditField.h"

#include <functional>
#include <vector>

namespace vexaext_test {

struct PostedMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class MemoryEditField : public vexaext::EditField {
public:
    // The control's own handlers; unset ones give the default handling.
    std::function<bool(UINT key)> onKeyDown; // true: handled
    std::function<void(UINT ch)> onChar;
    // The control's change handler; TRUE: the parent does not see the change.
    std::function<BOOL()> onUpdate;

    // What reached the parent.
    int parentUpdates = 0;
    std::vector<PostedMessage> posted;
    int repaints = 0;

    // --- The user at the keyboard ---
    // A key that types ch (0: none), as the message loop delivers it.
    void Key(UINT key, UINT ch = 0);
    // Each character of the text as its key.
    void Type(const char* text);
    // A character without its key (as Ctrl+H gives Backspace).
    void Char(UINT ch);
    void PlaceCaret(int position) { SetSel(position, position); }
    // Sets the text as the program would, with no trace in the counters.
    void Reset(const CString& text, int caret = 0);
    int Caret() const { return m_end; }
    CString Selected() const;

    // --- vexaext::EditField ---
    CString GetWindowText() const override { return m_text; }
    void SetWindowText(const CString& text) override;
    void GetSel(int& start, int& end) const override;
    void SetSel(int start, int end) override;
    void ReplaceSel(const CString& text) override;
    void ScrollCaret() override {}
    BOOL GetModify() const override { return m_modified; }
    void SetModify(BOOL modified) override { m_modified = modified; }
    void UpdateWindow() override { ++repaints; }
    void DefaultChar(UINT ch) override;
    void SendChar(UINT ch) override;
    void PostToParent(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void DefaultKey(UINT key);
    void Changed();

    CString m_text;
    int m_start = 0;
    int m_end = 0;
    BOOL m_modified = FALSE;
};

} // namespace vexaext_test
