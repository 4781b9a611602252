// A second process for the persistence tests: it reads or writes one
// setting through the platform layer and prints what it read.
//   settings_probe profile-get FILE SECTION KEY
//   settings_probe profile-set FILE SECTION KEY VALUE
//   settings_probe reg-get HKCU|HKLM SUBKEY NAME     prints "TYPE HEXDATA"
//   settings_probe reg-set HKCU|HKLM SUBKEY NAME TEXT
//   settings_probe reg-fill HKCU|HKLM SUBKEY PREFIX COUNT
//   settings_probe app-get COMPANY APPLICATION SECTION ENTRY
#include "platform/app_profile.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "platform/registry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int ProfileGet(char** arg) {
    char buffer[512];
    GetPrivateProfileStringA(arg[1], arg[2], "<missing>", buffer, sizeof buffer, arg[0]);
    std::printf("%s\n", buffer);
    return 0;
}

int ProfileSet(char** arg) {
    return WritePrivateProfileStringA(arg[1], arg[2], arg[3], arg[0]) ? 0 : 1;
}

HKEY RootKey(const char* name) {
    return std::strcmp(name, "HKLM") == 0 ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

HKEY CreateKey(char** arg) {
    HKEY key = nullptr;
    RegCreateKeyExA(RootKey(arg[0]), arg[1], 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    return key;
}

int RegGet(char** arg) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(RootKey(arg[0]), arg[1], 0, KEY_READ, &key) != ERROR_SUCCESS) {
        std::printf("<no key>\n");
        return 0;
    }
    DWORD type = 0, size = 0;
    if (RegQueryValueExA(key, arg[2], nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
        std::printf("<no value>\n");
        return RegCloseKey(key);
    }
    std::vector<BYTE> data(size);
    RegQueryValueExA(key, arg[2], nullptr, &type, data.data(), &size);
    std::printf("%u ", static_cast<unsigned>(type));
    for (BYTE b : data)
        std::printf("%02x", b);
    std::printf("\n");
    return RegCloseKey(key);
}

int RegSet(char** arg) {
    HKEY key = CreateKey(arg);
    LSTATUS status = RegSetValueExA(key, arg[2], 0, REG_SZ, reinterpret_cast<const BYTE*>(arg[3]),
                                    static_cast<DWORD>(std::strlen(arg[3]) + 1));
    RegCloseKey(key);
    return status;
}

int RegFill(char** arg) {
    HKEY key = CreateKey(arg);
    for (int i = 0, count = std::atoi(arg[3]); i < count; ++i) {
        std::string name = std::string(arg[2]) + std::to_string(i);
        DWORD value = static_cast<DWORD>(i);
        if (RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<BYTE*>(&value), 4) !=
            ERROR_SUCCESS)
            return 1;
    }
    return RegCloseKey(key);
}

int AppGet(char** arg) {
    GetAppProfile().SetRegistryKey(arg[0]);
    GetAppProfile().SetProfileName(arg[1]);
    std::printf("%s\n", GetAppProfile().GetProfileString(arg[2], arg[3], "<missing>").GetString());
    return 0;
}

int InstallFolder(char**) {
    std::printf("%s\n", GetInstallFolder().GetString());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    struct Command {
        const char* name;
        int arguments;
        int (*run)(char**);
    } commands[] = {
        {"profile-get", 3, ProfileGet}, {"profile-set", 4, ProfileSet}, {"reg-get", 3, RegGet},
        {"reg-set", 4, RegSet},         {"reg-fill", 4, RegFill},       {"app-get", 4, AppGet},
        {"install-folder", 0, InstallFolder},
    };
    for (const auto& c : commands)
        if (argc == c.arguments + 2 && std::strcmp(argv[1], c.name) == 0)
            return c.run(argv + 2);
    std::fprintf(stderr, "settings_probe: unknown command\n");
    return 2;
}
