#include "Sundry/WindowHelpers.h"

namespace sundry {
namespace {

BYTE Lighten(BYTE c, double amount) {
    return static_cast<BYTE>(c + amount * (255 - c));
}

} // namespace

COLORREF LightenColor(COLORREF colour, double amount) {
    if (!(amount > 0 && amount <= 1))
        return colour; // NaN included
    return RGB(Lighten(GetRValue(colour), amount), Lighten(GetGValue(colour), amount),
               Lighten(GetBValue(colour), amount));
}

} // namespace sundry
