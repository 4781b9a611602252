/*
 * Checks the registry functions, which keep keys and values in text files inside a sandbox. The
 * helpers above the tests cover the usual steps: Create opens or makes a key, Set and SetText
 * store bytes, Query reads them back, and the name lists come from index-by-index enumeration.
 * Machine keys have two layers, the installation's file, which is only read, and a user overlay,
 * which takes the writes. Later tests feed in damaged files, read values from a second process and
 * let several writers work at once. Handles stay open until RegCloseKey, so tests close a key
 * before they look at it from a fresh handle or another process.
 */
#include "platform/registry.h"

#include "settings_probe_runner.h"
#include "settings_sandbox.h"

#include <cstring>
#include <gtest/gtest.h>
#include <thread>

namespace {

// A failure is recorded by EXPECT and the test goes on, with a null handle if the call left the
// key alone. The handle belongs to the caller, who closes it.
HKEY Create(HKEY parent, const char* path, REGSAM access = KEY_ALL_ACCESS,
            DWORD* disposition = nullptr) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExA(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr,
                              &key, disposition),
              ERROR_SUCCESS)
        << path;
    return key;
}

// Exactly the given bytes are stored and no zero is added, so tests can write text without its
// zero or a number of the wrong size.
LSTATUS Set(HKEY key, const char* name, DWORD type, std::string_view bytes) {
    return RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                          static_cast<DWORD>(bytes.size()));
}

// The + 1 takes in the closing zero, which counts as part of a REG_SZ value: "17" is stored as
// three bytes.
LSTATUS SetText(HKEY key, const char* name, const char* text) {
    return Set(key, name, REG_SZ, std::string_view(text, std::strlen(text) + 1));
}

// The value's bytes through the two-step query the program uses.
std::string Query(HKEY key, const char* name, DWORD* type = nullptr) {
    // The first call passes no buffer and only learns the size, the second fetches that many
    // bytes. Any failure of the first gives "<missing>", be it an absent value or a deleted key.
    DWORD size = 0;
    if (RegQueryValueExA(key, name, nullptr, type, nullptr, &size) != ERROR_SUCCESS)
        return "<missing>";
    std::string bytes(size, '\0');
    EXPECT_EQ(
        RegQueryValueExA(key, name, nullptr, type, reinterpret_cast<LPBYTE>(bytes.data()), &size),
        ERROR_SUCCESS);
    return bytes;
}

// Opens without creating, so a lookup cannot bring the key into being. "<no key>" and "<missing>"
// tell which of the two steps failed.
std::string OpenAndQuery(HKEY root, const char* path, const char* name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return "<no key>";
    std::string bytes = Query(key, name);
    RegCloseKey(key);
    return bytes;
}

// The names RegEnumKeyExA or RegEnumValueA give, index by index.
template <typename Enumerate> std::vector<std::string> EnumeratedNames(Enumerate enumerate) {
    std::vector<std::string> names;
    char name[256];
    for (DWORD i = 0;; ++i) {
        // Set again on each turn, because the call replaces the buffer's size with the length of
        // the name. After "Text" it would be 4, too small for the next longer name.
        DWORD length = sizeof name;
        LSTATUS status = enumerate(i, name, &length);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        EXPECT_EQ(status, ERROR_SUCCESS);
        // An unexpected status has to end the loop too, or the index would go on without ever
        // reaching the end of the list.
        if (status != ERROR_SUCCESS)
            break;
        EXPECT_EQ(length, std::strlen(name));
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> SubkeyNames(HKEY key) {
    return EnumeratedNames([key](DWORD i, LPSTR name, LPDWORD length) {
        return RegEnumKeyExA(key, i, name, length, nullptr, nullptr, nullptr, nullptr);
    });
}

std::vector<std::string> ValueNames(HKEY key) {
    return EnumeratedNames([key](DWORD i, LPSTR name, LPDWORD length) {
        return RegEnumValueA(key, i, name, length, nullptr, nullptr, nullptr, nullptr);
    });
}

} // namespace

TEST(RegistryTest, EveryValueKindReadsBackWithItsType) {
    SettingsSandbox box;
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Brimwell\\Test");
    // stored and read differ just for text written without its zero: "plain" goes in as 5 bytes
    // and comes back as 6. The number is low byte first, so its bytes mean 0x8000002A, and the
    // blob carries a zero, a line feed, a quote and a backslash that must come through unchanged.
    struct Case {
        const char* name;
        DWORD type;
        std::string stored;
        std::string read;
    } cases[] = {
        {"Text", REG_SZ, Bytes("caf\xe9\0"), Bytes("caf\xe9\0")},
        {"NoZero", REG_SZ, "plain", Bytes("plain\0")}, // always read with its zero
        {"Path", REG_EXPAND_SZ, Bytes("%HOME%\\x\0"), Bytes("%HOME%\\x\0")},
        {"Number", REG_DWORD, Bytes("\x2a\0\0\x80"), Bytes("\x2a\0\0\x80")},
        {"Blob", REG_BINARY, Bytes("\0\x01\xff\n\"\\"), Bytes("\0\x01\xff\n\"\\")},
        {"Empty", REG_BINARY, "", ""},
        {"List", REG_MULTI_SZ, Bytes("one\0two\0\0"), Bytes("one\0two\0\0")},
        {"Quad", REG_QWORD, Bytes("\1\2\3\4\5\6\7\x08"), Bytes("\1\2\3\4\5\6\7\x08")},
        {"", REG_SZ, Bytes("default\0"), Bytes("default\0")},
    };
    for (const auto& c : cases)
        ASSERT_EQ(Set(key, c.name, c.type, c.stored), ERROR_SUCCESS) << c.name;
    // Reading starts only after all the values are written, so a write that damages an earlier
    // value is noticed.
    for (const auto& c : cases) {
        DWORD type = 0;
        EXPECT_EQ(Query(key, c.name, &type), c.read) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
    }
    EXPECT_EQ(Query(key, nullptr), Bytes("default\0")); // null name: the default value
    // Values are listed in the order they were first written, not sorted, and the default value
    // appears under an empty name.
    EXPECT_EQ(ValueNames(key), (std::vector<std::string>{"Text", "NoZero", "Path", "Number", "Blob",
                                                         "Empty", "List", "Quad", ""}));
    RegCloseKey(key);
}

TEST(RegistryTest, NamesMatchWithoutCaseAndKeepTheirCase) {
    SettingsSandbox box;
    DWORD disposition = 0;
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Brimwell\\Harbinlow T2 2025.2", KEY_ALL_ACCESS,
                      &disposition);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    ASSERT_EQ(SetText(key, "Saved Folder", "/home/a"), ERROR_SUCCESS);
    // Writing under another spelling replaces the data but keeps the name as first written, so the
    // list below still shows only "Saved Folder".
    ASSERT_EQ(SetText(key, "SAVED FOLDER", "/home/b"), ERROR_SUCCESS); // the same value
    RegCloseKey(key);

    key = Create(HKEY_CURRENT_USER, "SOFTWARE\\brimwell\\harbinlow t2 2025.2", KEY_ALL_ACCESS,
                 &disposition);
    // The disposition tells that the differently spelled path led to the existing key and did not
    // create a second one beside it.
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    EXPECT_EQ(Query(key, "saved folder"), Bytes("/home/b\0"));
    EXPECT_EQ(ValueNames(key), std::vector<std::string>{"Saved Folder"});
    RegCloseKey(key);
    EXPECT_EQ(
        OpenAndQuery(HKEY_CURRENT_USER, "software\\BRIMWELL\\Harbinlow T2 2025.2", "Saved Folder"),
        Bytes("/home/b\0"));

    HKEY software = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "software", 0, KEY_READ, &software), ERROR_SUCCESS);
    EXPECT_EQ(SubkeyNames(software), std::vector<std::string>{"Brimwell"});
    RegCloseKey(software);
}

TEST(RegistryTest, SmallBuffersAndMissingItems) {
    SettingsSandbox box;
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Test");
    std::string long_text(3000, 'x');
    ASSERT_EQ(SetText(key, "Long", long_text.c_str()), ERROR_SUCCESS);

    // The value is 3000 characters and a zero. It does not fit in 1024 bytes, so the call reports
    // ERROR_MORE_DATA, but still gives the type and the needed size, 3001, for a second try.
    char buffer[1024];
    DWORD size = sizeof buffer, type = 0;
    EXPECT_EQ(
        RegQueryValueExA(key, "Long", nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size),
        ERROR_MORE_DATA);
    EXPECT_EQ(size, 3001u);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(Query(key, "Long"), long_text + '\0');

    // The size is both input and output: it still holds 3001 from the call above and would
    // overstate the buffer.
    size = sizeof buffer;
    EXPECT_EQ(
        RegQueryValueExA(key, "Missing", nullptr, nullptr, reinterpret_cast<LPBYTE>(buffer), &size),
        ERROR_FILE_NOT_FOUND);
    // Starts as a non-null value, so the check below proves that a failed open sets the handle to
    // null.
    HKEY missing = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Nowhere", 0, KEY_READ, &missing),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(missing, nullptr);

    // Enumeration: a short name buffer, then the end.
    Create(HKEY_CURRENT_USER, "Software\\Test\\A long sub-key name");
    char name[8];
    DWORD length = sizeof name;
    EXPECT_EQ(RegEnumKeyExA(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_MORE_DATA);
    // Index 1 is past the only sub-key, so the end is reported and not a short buffer. The length
    // is set again before each call because the call may have changed it.
    length = sizeof name;
    EXPECT_EQ(RegEnumKeyExA(key, 1, name, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_NO_MORE_ITEMS);
    length = sizeof name;
    EXPECT_EQ(RegEnumValueA(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_STREQ(name, "Long");
    EXPECT_EQ(length, 4u);
    // Now the name fits but the data does not: the status is ERROR_MORE_DATA, and size again gives
    // the full 3001 bytes.
    size = 10;
    length = sizeof name;
    EXPECT_EQ(RegEnumValueA(key, 0, name, &length, nullptr, nullptr,
                            reinterpret_cast<LPBYTE>(buffer), &size),
              ERROR_MORE_DATA);
    EXPECT_EQ(size, 3001u);
    EXPECT_EQ(RegEnumValueA(key, 1, name, &length, nullptr, nullptr, nullptr, nullptr),
              ERROR_NO_MORE_ITEMS);
    RegCloseKey(key);
}

TEST(RegistryTest, SubkeysEnumerateInAlphabeticalOrder) {
    SettingsSandbox box;
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Order");
    // The keys are made out of order and their handles closed at once; a key lives on without an
    // open handle.
    for (const char* name : {"beta", "Alpha", "gamma", "\xc9t\xe9", "Delta"})
        RegCloseKey(Create(key, name));
    // Sorting ignores case: by plain byte values "Alpha" and "Delta" would both come before
    // "beta". The name that starts with byte 0xC9 follows the ASCII names.
    EXPECT_EQ(SubkeyNames(key),
              (std::vector<std::string>{"Alpha", "beta", "Delta", "gamma", "\xc9t\xe9"}));
    RegCloseKey(key);
}

TEST(RegistryTest, DeletingValuesAndKeys) {
    SettingsSandbox box;
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Del");
    // One call makes both levels, and the handle returned is that of Grandchild, the last part of
    // the path.
    HKEY child = Create(key, "Child\\Grandchild");
    ASSERT_EQ(SetText(key, "v", "1"), ERROR_SUCCESS);

    EXPECT_EQ(RegDeleteValueA(key, "V"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueA(key, "v"), ERROR_FILE_NOT_FOUND);
    // A key with sub-keys cannot be deleted, so a tree has to go from the leaves up: first
    // Grandchild, then Child.
    EXPECT_EQ(RegDeleteKeyA(key, "child"), ERROR_ACCESS_DENIED); // it has a sub-key
    EXPECT_EQ(RegDeleteKeyA(key, "Child\\GRANDCHILD"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyA(key, "Child\\Grandchild"), ERROR_FILE_NOT_FOUND);
    // The handle of a deleted key answers that its key is gone.
    EXPECT_EQ(SetText(child, "x", "1"), static_cast<LSTATUS>(ERROR_KEY_DELETED));
    EXPECT_EQ(Query(child, "x"), "<missing>");
    EXPECT_EQ(RegDeleteKeyA(key, "Child"), ERROR_SUCCESS);
    EXPECT_TRUE(SubkeyNames(key).empty());
    // The handle outlives its key and still has to be closed.
    RegCloseKey(child);
    RegCloseKey(key);
}

TEST(RegistryTest, HandlesAndAccessRights) {
    SettingsSandbox box;
    RegCloseKey(Create(HKEY_CURRENT_USER, "Software\\Rights"));
    HKEY readOnly = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Rights", 0, KEY_READ, &readOnly),
              ERROR_SUCCESS);
    // Rights belong to the handle and are fixed when it is opened: the same user may write to this
    // key, but not through a handle opened with KEY_READ. Flushing is allowed on it.
    EXPECT_EQ(SetText(readOnly, "v", "1"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegFlushKey(readOnly), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(readOnly), ERROR_SUCCESS);
    // A closed handle stays foreign; no later key gets its value.
    EXPECT_EQ(RegCloseKey(readOnly), ERROR_INVALID_HANDLE);
    EXPECT_EQ(SetText(readOnly, "v", "1"), ERROR_INVALID_HANDLE);
    // Opening the same key again must give a different handle, or a stale copy of the old one
    // would work again.
    HKEY again = Create(HKEY_CURRENT_USER, "Software\\Rights");
    EXPECT_NE(again, readOnly);
    RegCloseKey(again);
    // Closing a predefined root reports success, unlike a second close of an opened handle.
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKeyExA(reinterpret_cast<HKEY>(12345), "x", 0, KEY_READ, &again),
              ERROR_INVALID_HANDLE);
}

TEST(RegistryTest, ClassesRootIsTheUsersClassesKey) {
    SettingsSandbox box;
    // A write below HKEY_CLASSES_ROOT must be found under Software\Classes of the current user.
    // The null name used for writing and the empty name used for reading both mean the default
    // value.
    HKEY key = Create(HKEY_CLASSES_ROOT, ".t252");
    ASSERT_EQ(SetText(key, nullptr, "Harbinlow.Return"), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(OpenAndQuery(HKEY_CURRENT_USER, "Software\\Classes\\.T252", ""),
              Bytes("Harbinlow.Return\0"));
}

TEST(RegistryTest, MachineWritesGoToTheUsersOverlay) {
    SettingsSandbox box;
    // Backslashes are doubled twice, once for C++ and once for the file's own format: four here
    // are two in the file and one in the key's name.
    const std::string installation = "key \"Software\\\\brimwell\\\\Harbinlow T2 2025.2\"\n"
                                     "value \"INSTALLDIR\" sz \"/opt/harbinlow\"\n"
                                     "value \"Edition\" sz \"Standard\"\n"
                                     "key \"Software\\\\brimwell\\\\OpenJRE\"\n";
    std::string machineFile = box.Write("install/registry-machine.txt", installation);
    const char* product = "Software\\brimwell\\Harbinlow T2 2025.2";
    EXPECT_EQ(OpenAndQuery(HKEY_LOCAL_MACHINE, product, "InstallDir"), Bytes("/opt/harbinlow\0"));

    HKEY key = Create(HKEY_LOCAL_MACHINE, product);
    ASSERT_EQ(SetText(key, "Docuemnt Control Number", "17"), ERROR_SUCCESS);
    ASSERT_EQ(SetText(key, "INSTALLDIR", "/home/me/harbinlow"), ERROR_SUCCESS);
    EXPECT_EQ(Query(key, "INSTALLDIR"), Bytes("/home/me/harbinlow\0")); // the overlay is read first
    // The overlay's names come first, in the order written, followed by those only the
    // installation has. INSTALLDIR is in both layers but is listed once.
    EXPECT_EQ(ValueNames(key),
              (std::vector<std::string>{"Docuemnt Control Number", "INSTALLDIR", "Edition"}));
    // What the installation holds stays: it cannot be deleted.
    EXPECT_EQ(RegDeleteValueA(key, "Edition"), ERROR_ACCESS_DENIED);
    // A key of the installation is refused even though it has no sub-keys; deleting "Mine" below
    // works because only the overlay holds it.
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\brimwell\\OpenJRE"),
              ERROR_ACCESS_DENIED);
    RegCloseKey(Create(HKEY_LOCAL_MACHINE, "Software\\brimwell\\Mine"));
    HKEY brimwell = Create(HKEY_LOCAL_MACHINE, "Software\\brimwell");
    // Sub-keys of both layers are merged into one sorted list, so a caller cannot tell from it
    // which layer a key comes from.
    EXPECT_EQ(SubkeyNames(brimwell),
              (std::vector<std::string>{"Harbinlow T2 2025.2", "Mine", "OpenJRE"}));
    RegCloseKey(brimwell);
    EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\brimwell\\Mine"), ERROR_SUCCESS);
    RegCloseKey(key);

    // The installation's file must stay the same byte for byte, however much is written through
    // HKEY_LOCAL_MACHINE.
    EXPECT_EQ(SettingsSandbox::Read(machineFile), installation);
    EXPECT_TRUE(
        std::filesystem::exists(box.Path("home/.local/share/harbinlow/registry-machine.txt")));

    // Another user sees only the installation's values.
    box.Set("HOME", box.Make("other"));
    // If set, the XDG variables take precedence over HOME, so they are removed to let the new home
    // decide. The process is still the same one, so the lookup must notice the change of user
    // while running.
    box.Set("XDG_CONFIG_HOME", std::nullopt);
    box.Set("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(OpenAndQuery(HKEY_LOCAL_MACHINE, product, "INSTALLDIR"), Bytes("/opt/harbinlow\0"));
    EXPECT_EQ(OpenAndQuery(HKEY_LOCAL_MACHINE, product, "Docuemnt Control Number"), "<missing>");
}

TEST(RegistryTest, TheBuildTreeIsTheInstallation) {
    SettingsSandbox box;
    box.Set("HARBINLOW_INSTALL_DIR", std::nullopt);
    // With no installation folder named in the environment, INSTALLDIR is the build folder, read
    // back with the closing zero of a text value.
    EXPECT_EQ(
        OpenAndQuery(HKEY_LOCAL_MACHINE, "Software\\brimwell\\Harbinlow T2 2025.2", "INSTALLDIR"),
        std::string(HARBINLOW_BINARY_DIR) + '\0');
}

TEST(RegistryTest, DamagedLinesAreSkipped) {
    SettingsSandbox box;
    // Each bad line drops only itself: an open quote, a number beyond 32 bits, a digit that is not
    // hexadecimal, an unknown kind and plain garbage. A repeated name is skipped as well, so the
    // first "a" wins, and the CR at the end of the last line does no harm.
    box.Write("home/.config/harbinlow/registry-user.txt", "key \"Software\\\\Good\"\n"
                                                          "value \"a\" sz \"kept\"\n"
                                                          "value \"b\" sz \"no end quote\n"
                                                          "value \"c\" dword 99999999999\n"
                                                          "value \"d\" binary 0g\n"
                                                          "value \"e\" unknownkind 00\n"
                                                          "value \"a\" sz \"second a\"\n"
                                                          "garbage line\n"
                                                          "value \"f\" dword 7\r\n");
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Good", 0, KEY_READ, &key), ERROR_SUCCESS);
    // "f" comes after all the damage, so its presence shows that reading went on to the end of the
    // file.
    EXPECT_EQ(ValueNames(key), (std::vector<std::string>{"a", "f"}));
    EXPECT_EQ(Query(key, "a"), Bytes("kept\0"));
    EXPECT_EQ(Query(key, "f"), Bytes("\x07\0\0\0"));
    RegCloseKey(key);
}

// Values with every awkward byte survive the file: a second process reads
// them from disk.
TEST(RegistryTest, ValuesSurviveARestart) {
    SettingsSandbox box;
    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Brimwell\\Odd \"Names\"");
    // The name holds the two characters the file format treats specially, a quote and a backslash.
    // The text adds a tab, 0x7F and the bytes 0x81 and 0x9D, which Windows-1252 leaves undefined
    // and a strict conversion would lose.
    ASSERT_EQ(SetText(key, "quote\" back\\slash", "caf\xe9 \x81\x9d\t\x7f"), ERROR_SUCCESS);
    ASSERT_EQ(Set(key, "bin", REG_BINARY, Bytes("\0\xff")), ERROR_SUCCESS);
    ASSERT_EQ(Set(key, "empty", REG_BINARY, ""), ERROR_SUCCESS);
    // Two bytes under a four-byte type must stay two: they are neither padded nor refused.
    ASSERT_EQ(Set(key, "short dword", REG_DWORD, "\x01\x02"), ERROR_SUCCESS);
    RegCloseKey(key);
    // The probe prints the type number and then the bytes in hexadecimal: REG_SZ is 1, and "caf"
    // begins 636166. The closing 00 is the text's stored zero, while the empty value prints its
    // type and no digits.
    struct Case {
        const char* name;
        const char* printed;
    } cases[] = {
        {"QUOTE\" BACK\\SLASH", "1 636166e920819d097f00\n"},
        {"bin", "3 00ff\n"},
        {"empty", "3 \n"},
        {"short dword", "4 0102\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            RunSettingsProbe({"reg-get", "HKCU", "software\\brimwell\\odd \"names\"", c.name}),
            c.printed)
            << c.name;

    // The other direction: the second process writes the value and this one must find it, with the
    // zero that ends the text.
    RunSettingsProbe({"reg-set", "HKLM", "Software\\brimwell\\Harbinlow T2 2025.2",
                      "Docuemnt Control Number", "18"});
    EXPECT_EQ(OpenAndQuery(HKEY_LOCAL_MACHINE, "Software\\brimwell\\Harbinlow T2 2025.2",
                           "Docuemnt Control Number"),
              Bytes("18\0"));
}

// Two processes and two threads write at once; no change is lost.
TEST(RegistryTest, ConcurrentWritersLoseNothing) {
    SettingsSandbox box;
    // Both processes are started before the threads and waited for after them, so that the four
    // writers can overlap.
    pid_t first = StartSettingsProbe({"reg-fill", "HKCU", "Software\\Shared", "first", "25"});
    pid_t second = StartSettingsProbe({"reg-fill", "HKCU", "Software\\Shared", "second", "25"});
    // Each writer has its own prefix and its own handle, so no two write the same value; a missing
    // name can only mean that one writer overwrote another's change to the shared key.
    auto fill = [](const char* prefix) {
        HKEY key = Create(HKEY_CURRENT_USER, "Software\\Shared");
        for (DWORD i = 0; i < 25; ++i)
            EXPECT_EQ(Set(key, (prefix + std::to_string(i)).c_str(), REG_DWORD,
                          std::string_view(reinterpret_cast<char*>(&i), 4)),
                      ERROR_SUCCESS);
        RegCloseKey(key);
    };
    std::thread a(fill, "third"), b(fill, "fourth");
    a.join();
    b.join();
    WaitSettingsProbe(first);
    WaitSettingsProbe(second);

    HKEY key = Create(HKEY_CURRENT_USER, "Software\\Shared");
    std::vector<std::string> names = ValueNames(key);
    // Four writers with 25 values each make 100 names.
    EXPECT_EQ(names.size(), 100u);
    // The last value of each writer is 24, which is 0x18, stored low byte first in four bytes.
    for (const char* prefix : {"first", "second", "third", "fourth"})
        EXPECT_EQ(Query(key, (std::string(prefix) + "24").c_str()), Bytes("\x18\0\0\0")) << prefix;
    RegCloseKey(key);
}
