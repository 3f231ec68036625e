// SPDX-FileCopyrightText: 2026 The Brelvix developers
//
// SPDX-License-Identifier: MIT

#pragma once

class QTableWidget;

namespace brelvix {

// Ctrl+C in a read-only table copies its selected cells under their headings, one row a line
// and a TAB between cells, as a spreadsheet pastes them; a table copies only the cell under
// the cursor by itself.
void CopySelectedCellsAsRows(QTableWidget* table);

} // namespace brelvix
