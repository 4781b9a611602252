#include "platform/dynlib.h"
#include "platform/syserr.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <dlfcn.h>
#include <filesystem>
#include <link.h>

namespace {

using CosFn = double (*)(double);

std::string LoadedPath(HMODULE module) {
    link_map* map = nullptr;
    if (dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map)
        return {};
    return map->l_name;
}

} // namespace

TEST(DynLibTest, SonameLoadsAndExportsWork) {
    HMODULE libm = LoadLibrary("libm.so.6");
    ASSERT_NE(libm, nullptr) << GetLoaderErrorText().str();
    auto cosine = reinterpret_cast<CosFn>(GetProcAddress(libm, "cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_DOUBLE_EQ(cosine(M_PI), -1.0);

    SetLastError(0);
    EXPECT_EQ(GetProcAddress(libm, "no_such_function_here"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    EXPECT_NE(GetLoaderErrorText().Find("no_such_function_here"), -1);
    EXPECT_TRUE(FreeLibrary(libm));
}

TEST(DynLibTest, MissingLibraryFailsWithTheLoadersReason) {
    SetLastError(0);
    EXPECT_EQ(LoadLibraryA("IMM32.DLL"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    EXPECT_NE(GetLoaderErrorText().Find("IMM32.DLL"), -1) << GetLoaderErrorText().str();
    EXPECT_EQ(LoadLibrary(""), nullptr);
    EXPECT_EQ(LoadLibrary(nullptr), nullptr);
}

TEST(DynLibTest, LoadsCountReferencesAndForeignHandlesAreRefused) {
    HMODULE first = LoadLibrary("libm.so.6");
    HMODULE second = LoadLibrary("libm.so.6");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(FreeLibrary(second));
    EXPECT_NE(GetProcAddress(first, "cos"), nullptr);
    EXPECT_TRUE(FreeLibrary(first));

    SetLastError(0);
    EXPECT_FALSE(FreeLibrary(first));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(GetProcAddress(first, "cos"), nullptr);
    EXPECT_EQ(GetProcAddress(nullptr, "cos"), nullptr);
    int local = 0;
    EXPECT_FALSE(FreeLibrary(reinterpret_cast<HMODULE>(&local)));
}

// A path in the program's own text (Windows-1252, a backslash from Windows
// data) reaches the loader as the file system's UTF-8 name.
TEST(DynLibTest, PathWithAccentedFolderLoads) {
    HMODULE libm = LoadLibrary("libm.so.6");
    ASSERT_NE(libm, nullptr);
    std::string systemCopy = LoadedPath(libm);
    ASSERT_FALSE(systemCopy.empty());
    FreeLibrary(libm);

    ScratchDir dir("dynlib");
    std::filesystem::create_directory(dir.Path("Soci\xC3\xA9t\xC3\xA9"));
    std::filesystem::copy_file(systemCopy, dir.Path("Soci\xC3\xA9t\xC3\xA9/libcopy.so"));

    CString path = CString::FromUtf8(dir.Path("")) + "Soci\xE9t\xE9\\libcopy.so";
    HMODULE copy = LoadLibrary(path);
    ASSERT_NE(copy, nullptr) << GetLoaderErrorText().str();
    auto cosine = reinterpret_cast<CosFn>(GetProcAddress(copy, "cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_TRUE(FreeLibrary(copy));
}
