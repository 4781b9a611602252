// The book's part of the cell model's seams: the book of a sheet, its
// state flags, its cell-format table, number-format digits and cell rules,
// the translation of formulas copied between books, and the lookup that
// shows a book's format tables to copies.
#pragma once

void InstallBookSeams();
