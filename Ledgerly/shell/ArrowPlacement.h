// Where the arrow beside a verification finding's cell goes, without a
// window: the line number a finding's message speaks of, when the finding
// names no usable cell, and the popup's screen rectangle left of the cell.
// ChildFrameCore::ShowArrow puts these together on the return's worksheet;
// CArrowDlg is the window they place.
#pragma once

#include "Sundry/FormKinds.h"
#include "platform/cstring.h"
#include "platform/types.h"

namespace arrow_place {

// The line number the message names for the form: the word after each
// "line " (commas, full stops and hyphens read as blanks, "lines " as
// "line ", case ignored after that), a trailing non-digit dropped and empty
// words passed over. A word of six characters is an e-file form code and a
// line: it counts only when the code is the form's, and the line is its
// last three characters. "" when the message names none.
CString FindArrowLine(const CString& message, sundry::FORM_TYPE form);

// The popup's screen rectangle for a cell rectangle given in the worksheet
// window's client coordinates, whose client origin lies at clientOrigin on
// the screen: as high as the cell and 3 pixels more, ending one pixel left
// of the cell and arrowWidth wide, cut at the screen's left edge. FALSE
// when any coordinate of the cell (its bottom grown by 3) is below 1: the
// cell is scrolled out of view.
BOOL ArrowPopupRect(const RECT& cellClient, POINT clientOrigin, int arrowWidth, RECT* popup);

// Whether the popup may show: its top-left corner inside the frame's
// window rectangle whose bottom is raised by the popup's height and 20.
BOOL ArrowFitsFrame(const RECT& popup, const RECT& frameWindow);

} // namespace arrow_place
