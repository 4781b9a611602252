// An installation for the GUI tests of the worksheet pane: <folder>/install
// made afresh with the fixture templates in T2Data/tpl, the registry entry
// that names it, and the program pointed at it. Returns the installation,
// for a test to add its own data files.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

inline std::filesystem::path InstallFixtureForGui(const std::string& folder,
                                                  const char* templates) {
    const std::filesystem::path install = std::filesystem::path(folder) / "install";
    std::filesystem::remove_all(install);
    std::filesystem::create_directories(install / "T2Data" / "tpl");
    for (const auto& entry : std::filesystem::directory_iterator(templates))
        std::filesystem::copy_file(entry.path(), install / "T2Data" / "tpl" / entry.path().filename());
    std::ofstream(install / "registry-machine.txt")
        << "key \"Software\\\\brimwell\\\\Harbinlow T2 2025.2\"\nvalue \"INSTALLDIR\" sz \""
        << install.string() << "\"\n";
    ::setenv("HARBINLOW_INSTALL_DIR", install.c_str(), 1);
    return install;
}
