// The words of the truth values, as formula text, value text and typed
// entry show and read them: the names of the functions TRUE and FALSE in
// the engine's strings, which a language table may spell its own way.
#pragma once

// The word for value; English asks for "TRUE" or "FALSE" whatever the
// language. Until the start-up has loaded them the words are English.
const char* TruthWord(bool value, bool english);

// The words from the engine's strings as they stand now; the function
// names' start-up step runs it.
bool LoadTruthWords();
