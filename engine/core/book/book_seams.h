// The book's part of the cell model's seams: the book of a sheet, its
// state flags, number-format digits and cell rules, and the translation of
// formulas copied between books.
#pragma once

void InstallBookSeams();
