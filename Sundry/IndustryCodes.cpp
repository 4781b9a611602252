// Industry (NAICS) codes, listed one a line as the first field of the
// installation's IndustryCode.dat.
#include "Sundry/FieldValidation.h"
#include "Sundry/Files.h"
#include "Sundry/internal/Characters.h"
#include "Sundry/internal/InstallData.h"

#include <string>

namespace sundry {

int VerifyNAICS(CString code) {
    // Read at every call, so an updated list counts at once.
    const std::string list =
        ReadTextFile(internal::FindInstallDataFile("T2Data/IndustryCode.dat")).str();
    code.Trim(internal::kWhiteSpace);
    if (code.GetLength() < 6 || code.FindOneOf(",\r\n") >= 0)
        return 0;
    // Only a whole first field counts: the tail of a longer number must not.
    const std::string field = code.str() + ",";
    for (auto at = list.find(field); at != std::string::npos; at = list.find(field, at + 1))
        if (at == 0 || list[at - 1] == '\n' || list[at - 1] == '\r')
            return 1;
    return 0;
}

} // namespace sundry
