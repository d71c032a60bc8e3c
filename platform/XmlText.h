#pragma once
#include <string>

namespace zelvin {

// One byte of text as XML character data: the four characters XML reserves in text and
// attributes (& < > ") as their entities, any other byte of 0x20 or above (UTF-8 sequences
// included) as it is. A control character below 0x20 has no place in XML 1.0 text: it is not
// appended and the call returns false, so that each format writes it its own way (a space, a
// line-break element, nothing).
bool AppendXmlChar(std::string& out, char c);

} // namespace zelvin
