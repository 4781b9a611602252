// Rolls the tax year forward for old year ends read from the command line
// (date serials), through the carry-forward rules of T2 page 1's year end,
// and prints per line: the old end, what INFO J26, T2 R22 and T2 X22
// received, and the message with its line breaks written as "\n".
#include "carry/recording_sink.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        RecordingSink sink({"T2_1", "INFO_1"});
        const double oldEnd = std::atof(argv[i]);
        CString stored;
        stored.Format("1;%.2f", oldEnd);
        sink.Carry("T2_1", 22, 24, stored, 280);
        const double j26 = sink.GetValue(sink.Index("INFO_1"), 26, 10);
        const double r22 = sink.GetValue(sink.Index("T2_1"), 22, 18);
        const double x22 = sink.GetValue(sink.Index("T2_1"), 22, 24);
        std::string message = sink.messages.size() == 1 ? sink.messages[0].GetString() : "";
        for (size_t at = message.find('\n'); at != std::string::npos; at = message.find('\n', at))
            message.replace(at, 1, "\\n");
        std::printf("%.0f\t%.0f\t%.0f\t%.0f\t%s\n", oldEnd, j26, r22, x22, message.c_str());
    }
    return 0;
}
