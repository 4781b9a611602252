// Dates typed day first or month first, brought into the forms' YYYY/MM/DD.
#include "Sundry/NumberHelpers.h"

namespace sundry {

CString ConvertToStandardDate(CString date, int order) {
    enum { DayFirst = 0, MonthFirst = 1, NoConversion = 2 };
    if (order == NoConversion || date.IsEmpty())
        return date;
    if (date.GetLength() != 10)
        return CString();
    if (date[4] == '/' && date[7] == '/')
        return date;
    if (date[2] == '/' && date[5] == '/') {
        if (order == DayFirst)
            return date.Right(4) + "/" + date.Mid(3, 2) + "/" + date.Left(2);
        if (order == MonthFirst)
            return date.Right(4) + "/" + date.Left(2) + "/" + date.Mid(3, 2);
    }
    return CString();
}

} // namespace sundry
