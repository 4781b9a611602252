// The rules of the comments dialog without its window: the total line a
// stored comment may end with, and the adding up of the dollar amounts
// written in a comment.
#pragma once

#include "platform/cstring.h"

#include <cstdint>

namespace comment_text {

// Takes a stored total line (the prefix, without regard to case, at the
// start of the last line) off the text; TRUE when one was taken, so the
// add-up box is ticked. A text that is only a total line is emptied and
// gives FALSE; a text of line breaks only is emptied.
bool StripTotalLine(CString& text, const CString& prefix);

// The sum of the amounts after every "$": a "-" before the "$" (white
// space between allowed) or right after it makes the amount negative; the
// digits are read over "," and white space (line breaks included) up to
// any other character, so cents are not read. The amounts and the sum stay
// within the 64-bit range: a longer run of digits holds the limit.
std::int64_t AddUpAmounts(const CString& text);

// "$" and the sum with thousands separators and a leading "-".
CString FormatTotal(std::int64_t sum);

// The text as stored with its total line: the text, CR LF, the prefix and
// the total.
CString AppendTotalLine(const CString& text, const CString& prefix, const CString& total);

} // namespace comment_text
