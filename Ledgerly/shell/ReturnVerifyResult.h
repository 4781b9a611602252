// The result of verifying one return: its name, its findings and its child
// frame (not owned), as the verification page shows them.
#pragma once

#include "Ledgerly/verify/VerifyErrorRecord.h"
#include "platform/cstring.h"

#include <vector>

class CChildFrame;

struct ReturnVerifyResult {
    CString name;
    std::vector<VerifyErrorRecord> errors;
    CChildFrame* childFrame = nullptr;
};
