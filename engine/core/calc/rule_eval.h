// Cell rules of typed entry through the evaluator and the formula writer.
#pragma once

// Installs them as the entry's seams.
void InstallEntryRules();
