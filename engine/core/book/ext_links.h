// The evaluator's and the chain's view of a book's external sheets and
// external names, and the translation of formulas copied between books,
// installed at start-up.
#pragma once

// Installs the extSheet and extNameTarget members of the evaluator's links
// (the chain reads external sheets through them) and the model's
// translation of formulas copied between books.
void InstallExtLinks();
