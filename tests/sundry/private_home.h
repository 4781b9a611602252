// Every Sundry test process runs in a private folder of its own: HOME, the
// XDG folders and TMPDIR point inside it, so no test touches the real ones.
#pragma once

#include <filesystem>

namespace sundry_test {

// The private folder of this test process (made before the first test).
const std::filesystem::path& PrivateDir();

} // namespace sundry_test
