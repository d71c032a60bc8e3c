#pragma once

class QFileDialog;

namespace zelvin {

// Qt's own file dialog (the one the program uses) opens with columns too narrow for a file's
// size, kind and date. This gives the size, type and date columns the width of their texts
// (the longest the locale writes, and again what the folder holds once it is read) and the
// name the rest. The program applies it to every file dialog it shows (CZelvinApp).
void FitFileDialogColumns(QFileDialog& dialog);

} // namespace zelvin
