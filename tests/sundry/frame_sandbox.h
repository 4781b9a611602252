// A private home and installation for one test (see SettingsSandbox): the
// installation's machine registry file names the installation folder, as
// the installer's would, and Harbinlow.ini can be written there.
#pragma once

#include "tests/platform/settings_sandbox.h"

#include <functional>
#include <string>
#include <string_view>

class FrameSandbox : public SettingsSandbox {
public:
    FrameSandbox();

    std::string Install() const { return Path("install"); }
    // Writes install/Harbinlow.ini.
    void WriteSettings(std::string_view text) const;
    // Writes the installation's machine registry file; the product key's
    // INSTALLDIR names installDir ("" leaves the value out).
    void WriteMachineRegistry(const std::string& installDir, std::string_view moreLines = {}) const;

    // The private temporary folder the platform makes under TMPDIR.
    std::string TempFolder() const;

    // Runs body as a user without privileges and answers what it answered:
    // as root, in a child process that gives up root, after handing the
    // folder tree `give` to that user; otherwise right here. Checks of
    // "the user may not write" need this, since root may write anything.
    bool AsPlainUser(std::string_view give, const std::function<bool()>& body) const;
};
