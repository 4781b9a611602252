// A program linked with the Sundry shared library that the peer scripts run
// in their sandbox. Each command prints its answers, one a line.
//   net_probe ntp      -> "result=N", "text=<text>", "time=yyyy-mm-dd hh:mm:ss"
//                         (the outputs start as "unset" and 1899-12-30 00:00:00)
//   net_probe ntpnull  -> "result=N" with both outputs null
#include "Sundry/Sundry.h"

#include <cstdio>
#include <cstring>

namespace {

int Ntp() {
    CString text = "unset";
    COleDateTime time(0.0);
    const int result = sundry::RetrieveNTPTime(&text, &time);
    std::printf("result=%d\ntext=%s\ntime=%04d-%02d-%02d %02d:%02d:%02d\n", result,
                static_cast<const char*>(text), time.GetYear(), time.GetMonth(), time.GetDay(),
                time.GetHour(), time.GetMinute(), time.GetSecond());
    return 0;
}

int NtpNull() {
    std::printf("result=%d\n", sundry::RetrieveNTPTime(nullptr, nullptr));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "ntp") == 0)
        return Ntp();
    if (argc >= 2 && std::strcmp(argv[1], "ntpnull") == 0)
        return NtpNull();
    std::fprintf(stderr, "usage: net_probe ntp|ntpnull\n");
    return 2;
}
