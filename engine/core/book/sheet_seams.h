// The sheet's part of the cell model's seams: a cell's value, the merged
// areas, protection and the rows waiting for automatic heights.
#pragma once

void InstallSheetSeams();
