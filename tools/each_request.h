// One process answering many requests, for callers that would otherwise
// start a tool once per request: each line of standard input is a request
// whose fields are split at tabs; each answer is written as "--- STATUS SIZE"
// followed by exactly SIZE bytes of the request's output, which is held
// until the request ends so that its size can lead it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

// run(words, out) answers one request, writing to out, and returns its
// status. Returns 0 at the end of input, 1 when an answer cannot be held.
template <typename RunRequest>
int ServeEachRequest(RunRequest run) {
    std::string line;
    while (std::getline(std::cin, line)) {
        std::vector<std::string> words;
        std::istringstream fields(line);
        for (std::string word; std::getline(fields, word, '\t');)
            words.push_back(word);
        char* bytes = nullptr;
        size_t size = 0;
        FILE* out = open_memstream(&bytes, &size);
        if (out == nullptr) {
            std::fputs("no memory for a request's output\n", stderr);
            return 1;
        }
        const int status = run(words, out);
        std::fclose(out);
        std::fprintf(stdout, "--- %d %zu\n", status, size);
        std::fwrite(bytes, 1, size, stdout);
        std::fflush(stdout);
        std::free(bytes);
    }
    return 0;
}
