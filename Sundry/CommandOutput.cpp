// Running a command line without a shell and collecting its output.
#include "Sundry/Network.h"
#include "platform/process.h"

#include <vector>

namespace sundry {
namespace {

constexpr int kPieceLength = 255;

// Words at blanks; double quotes group blanks into a word and are dropped.
std::vector<CString> SplitWords(const CString& line) {
    std::vector<CString> words;
    CString word;
    bool inWord = false, quoted = false;
    for (const char c : line.str()) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord)
                words.push_back(word);
            word.Empty();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

// Each piece the old line reader gave (a line with its line feed, or 255
// characters of a longer line) followed by one more line feed.
CString InPieces(const CString& output) {
    CString text;
    int start = 0;
    while (start < output.GetLength()) {
        const int lineEnd = output.Find('\n', start);
        const int end = lineEnd < 0 ? output.GetLength() : lineEnd + 1;
        const int length = std::min(end - start, kPieceLength);
        text += output.Mid(start, length) + "\n";
        start += length;
    }
    return text;
}

} // namespace

CString GetCmdOutput(CString commandLine) {
    const std::vector<CString> argv = SplitWords(commandLine);
    if (argv.empty())
        return {};
    const CapturedRun run = RunAndCapture(argv);
    if (!run.started)
        return {};
    return InPieces(CString::FromUtf8(run.output));
}

} // namespace sundry
