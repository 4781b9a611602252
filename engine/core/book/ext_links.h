// The evaluator's and the chain's view of a book's external sheets and
// external names, installed at start-up.
#pragma once

// Installs the extSheet and extNameTarget members of the evaluator's links
// and the chain's extSheet.
void InstallExtLinks();
