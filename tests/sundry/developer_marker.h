// Plants the developer marker where developer builds look for it.
#pragma once

#include "platform/folders.h"

#include <filesystem>

namespace sundry_test {

inline void PlantDeveloperMarker() {
    std::filesystem::create_directories(std::filesystem::path(GetConfigFolder().GetString()) / "1" /
                                        "UT_CreateReturnsDlg");
}

} // namespace sundry_test
