// A zip archive of stored (uncompressed) members, enough for the help book,
// which wx's archive file system reads.
#pragma once

#include <string>
#include <vector>

struct ZipMember {
    std::string name; // path inside the archive, "/" separated
    std::string bytes;
};

// The whole archive's bytes; members keep their order. A fixed time stamp
// keeps the build repeatable.
std::string MakeStoredZip(const std::vector<ZipMember>& members);
