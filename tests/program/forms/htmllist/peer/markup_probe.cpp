// The markup's tokens for the peer script: for each line on standard input,
// its tokens separated by blanks, each "w:WORD" or "t:CODE" (a closing tag
// negative, 9 a dropped closing tag).
#include "Ledgerly/forms/MarkupText.h"

#include <cstdio>
#include <iostream>
#include <string>

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        std::string out;
        int position = 0;
        MarkupToken token;
        const int length = static_cast<int>(line.size());
        while (GetMarkupToken(line.c_str(), length, &position, &token)) {
            if (!out.empty())
                out += ' ';
            if (token.code == kMarkupWord)
                out += "w:" + line.substr(static_cast<size_t>(token.start),
                                          static_cast<size_t>(token.length));
            else
                out += "t:" + std::to_string(token.code);
        }
        std::printf("%s\n", out.c_str());
    }
    return 0;
}
