#include "engine/core/model/truth_words.h"

#include "engine/core/framework/res_string.h"

#include <string>

namespace {
// The names of functions 34 (TRUE) and 35 (FALSE) among the engine's
// strings, which hold every function's name at 13000 plus its number.
constexpr UINT kTrueNameString = 13'034;
constexpr UINT kFalseNameString = 13'035;

struct Words {
    std::string trueWord = "TRUE";
    std::string falseWord = "FALSE";
};

Words& Local() {
    static Words words;
    return words;
}

std::string Load(UINT id, const char* english) {
    CString text;
    return LoadEngineString(id, text) && !text.IsEmpty() ? std::string(text.GetString())
                                                         : std::string(english);
}
} // namespace

const char* TruthWord(bool value, bool english) {
    if (english)
        return value ? "TRUE" : "FALSE";
    return value ? Local().trueWord.c_str() : Local().falseWord.c_str();
}

bool LoadTruthWords() {
    Local() = {Load(kTrueNameString, "TRUE"), Load(kFalseNameString, "FALSE")};
    return true;
}
