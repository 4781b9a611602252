// Cell formulas of a sheet through the parser and the text writer: the
// compile and text seams the sheet calls. Names, 3-D references and
// add-in calls resolve through the sheet's book (CWBBookFormulaEnv).
#pragma once

// Installs the parser and the writer as the sheet's formula seams.
void InstallFormulaSeams();
