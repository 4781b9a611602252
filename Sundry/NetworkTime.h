// The current UTC time from network time servers (SNTP over UDP), so that
// filing requests carry a trusted stamp rather than the local clock's.
#pragma once

#include "Sundry/SundryExport.h"
#include "platform/cstring.h"
#include "platform/oledatetime.h"

namespace sundry {

// Asks the servers of the setting "TimeServers" in order (port
// "TimeServerPort") until one gives a reply that passes the checks, and
// takes the server's receive time, without round-trip correction. Either
// output may be null: isoText gets "yyyy-mm-ddThh:mm:ss.fffffffZ" (28
// characters), time the same instant to the whole second. Blocks up to 5 s
// per server.
//
// 0 on success. Otherwise the outputs stay as they were and the result is
// the last server's failure: 10060 when it did not answer in time, else a
// positive errno (EHOSTUNREACH: the name did not resolve, EPROTO: the reply
// was refused, ECONNREFUSED: nothing listens on the port).
SUNDRY_API int RetrieveNTPTime(CString* isoText, COleDateTime* time);

} // namespace sundry
