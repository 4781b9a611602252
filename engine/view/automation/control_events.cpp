#include "engine/view/automation/control_events.h"

#include "engine/core/automation/bstr_text.h"
#include "engine/view/automation/ole_control.h"
#include "platform/window.h"

namespace {

constexpr VARTYPE kCellTypes[] = {VT_I4, VT_I4};
constexpr VARTYPE kTextTypes[] = {VT_BYREF | VT_BSTR, VT_I4};
constexpr VARTYPE kMouseTypes[] = {VT_I2, VT_I2, VT_I4, VT_I4};
constexpr VARTYPE kKeyTypes[] = {VT_BYREF | VT_I2, VT_I2};

VARIANT Long(LONG value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

VARIANT Short(SHORT value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I2;
    v.iVal = value;
    return v;
}

VARIANT ShortRef(SHORT* value) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BYREF | VT_I2;
    v.piVal = value;
    return v;
}

SHORT KeyShiftState() {
    return static_cast<SHORT>((GetKeyState(VK_SHIFT) < 0 ? 1 : 0) |
                              (GetKeyState(VK_CONTROL) < 0 ? 2 : 0) |
                              (GetKeyState(VK_MENU) < 0 ? 4 : 0));
}

} // namespace

void CWBControlEvents::FireCell(DISPID event, DISPID gate, LONG row, LONG col) {
    if (gate != 0 && !m_control.Dispatch().Switch(gate))
        return;
    VARIANT args[] = {Long(row), Long(col)};
    m_control.FireEvent({event, 2, kCellTypes}, args);
}

void CWBControlEvents::FirePlain(DISPID event, DISPID gate) {
    if (m_control.Dispatch().Switch(gate))
        m_control.FireEvent({event, 0, nullptr}, nullptr);
}

void CWBControlEvents::FireText(DISPID event, DISPID gate, const char* text, WORD value) {
    if (!m_control.Dispatch().Switch(gate) || text == nullptr || *text == '\0')
        return;
    // The handlers may replace the text; whatever the reference holds
    // afterwards is freed here.
    BSTR wide = AnsiToBstr(text);
    VARIANT args[2];
    VariantInit(&args[0]);
    args[0].vt = VT_BYREF | VT_BSTR;
    args[0].pbstrVal = &wide;
    args[1] = Long(value);
    m_control.FireEvent({event, 2, kTextTypes}, args);
    SysFreeString(wide);
}

void CWBControlEvents::CellClick(LONG row, LONG col) {
    FireCell(1, 57, row, col);
}

void CWBControlEvents::CellDblClk(LONG row, LONG col) {
    FireCell(2, 0, row, col);
}

void CWBControlEvents::Event3() {
    FirePlain(3, 51);
}

void CWBControlEvents::CalcStart() {
    FirePlain(7, 55);
}

void CWBControlEvents::CalcDone() {
    FirePlain(8, 56);
}

void CWBControlEvents::SelChange() {
    FirePlain(4, 52);
}

void CWBControlEvents::LayoutChanged() {
    FirePlain(9, 71);
}

void CWBControlEvents::Invalidate(const RECT* rect) {
    m_control.InvalidateControl(rect);
}

void CWBControlEvents::Scrolled() {
    m_control.TakeFocus();
}

void CWBControlEvents::FirstChange() {
    m_control.OnFirstChange();
}

void CWBControlEvents::ObjEvent(const char* text, WORD value) {
    FireText(10, 73, text, value);
}

LRESULT CWBControlEvents::ObjDblClk(const char* text, WORD value) {
    FireText(11, 74, text, value);
    return 0;
}

void CWBControlEvents::RightUp(LONG row, LONG col) {
    FireCell(12, 76, row, col);
}

void CWBControlEvents::RightDblClk(LONG row, LONG col) {
    FireCell(13, 77, row, col);
}

void CWBControlEvents::Event1050(const char* text, WORD value) {
    FireText(14, 99, text, value);
}

void CWBControlEvents::Event16(const char* text, WORD value) {
    FireText(16, 102, text, value);
}

void CWBControlEvents::Event17(const char* text, WORD value) {
    FireText(17, 103, text, value);
}

void CWBControlEvents::FireMouse(DISPID id, SHORT button, WPARAM keyFlags, LPARAM position) {
    if (button < 0)
        button = static_cast<SHORT>(((keyFlags & MK_LBUTTON) != 0 ? 1 : 0) |
                                    ((keyFlags & MK_RBUTTON) != 0 ? 2 : 0) |
                                    ((keyFlags & MK_MBUTTON) != 0 ? 4 : 0));
    SHORT shift = static_cast<SHORT>(((keyFlags & MK_SHIFT) != 0 ? 1 : 0) |
                                     ((keyFlags & MK_CONTROL) != 0 ? 2 : 0) |
                                     (GetKeyState(VK_MENU) < 0 ? 4 : 0));
    auto bits = static_cast<DWORD>(position);
    VARIANT args[] = {Short(button), Short(shift), Long(static_cast<LONG>(bits & 0xFFFF)),
                      Long(static_cast<LONG>(bits >> 16))};
    m_control.FireEvent({id, 4, kMouseTypes}, args);
}

void CWBControlEvents::FireKey(DISPID id, SHORT* key) {
    VARIANT args[] = {ShortRef(key), Short(KeyShiftState())};
    m_control.FireEvent({id, 2, kKeyTypes}, args);
}

void CWBControlEvents::FireKeyPress(SHORT* character) {
    static constexpr VARTYPE types[] = {VT_BYREF | VT_I2};
    VARIANT args[] = {ShortRef(character)};
    m_control.FireEvent({-603, 1, types}, args);
}
