// The reference data as its tests drive it: a copy of the fixture sources
// (tests/program/data/reference_src) in a folder of the test's own, changed
// as a case needs, and generated through the library the build's tool runs.
#pragma once

#include "tools/mkdata/reference_data.h"

#include <string>

namespace reference_test {

inline const std::string kFixtureSrc = HARBINLOW_SOURCE_DIR "/tests/program/data/reference_src";
inline const std::string kShippedSrc = HARBINLOW_SOURCE_DIR "/T2Data/src";
inline const std::string kBuildData = HARBINLOW_BINARY_DIR "/T2Data";
inline const std::string kIsoCodes = "/usr/share/iso-codes/json";

// A fresh folder under the test folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// Copies the fixture sources into the folder.
void CopyFixture(const std::string& to);
// Reads and writes a whole file.
std::string ReadText(const std::string& path);
void WriteText(const std::string& path, const std::string& text);

struct Result {
    bool ok = false;
    mkdata::Generated data;
    std::string errors; // one "file:line:column: message" a line, UTF-8
};
Result GenerateFrom(const std::string& sourceDir);

// Points the library's installation at `folder` (its T2Data/ holds the
// data files), as the installer records it.
void UseInstallation(const std::string& folder, const std::string& registryFolder);

} // namespace reference_test
