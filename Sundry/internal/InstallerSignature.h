// The installer's detached CMS signature (DER), checked over the bytes in
// memory before they ever reach the disk.
#pragma once

#include "platform/cstring.h"

#include <string_view>

namespace sundry::internal {

// True when signature is a detached CMS signed-data over content whose
// every signer is the publisher certificate in the PEM file (the only
// certificate looked at: certificates inside the signature are ignored).
// The certificate is pinned, so its chain is not checked.
bool VerifyInstallerSignature(std::string_view content, std::string_view signatureDer,
                              const CString& publisherCertFile);

} // namespace sundry::internal
