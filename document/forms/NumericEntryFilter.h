#pragma once
#include <string>
#include <string_view>

namespace zelvin {

// The check of every change typed into a numeric text box of the dialogs (texts UTF-8). Only
// blanks, digits and decimal points are admitted, and a text that had a decimal point cannot
// get a second one. A refused change is reported through ShowMessage (with a second,
// diagnostic message when `diagnostic` is set, whose lengths count the text's GBK bytes as
// the old program counted them) and the previous text is returned; an accepted change returns
// the new text.
std::string FilterNumericEntry(std::string_view newText, std::string_view previousText, bool diagnostic);

} // namespace zelvin
