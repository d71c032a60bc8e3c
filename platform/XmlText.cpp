#include "platform/XmlText.h"

namespace zelvin {

bool AppendXmlChar(std::string& out, char c) {
    switch (c) {
    case '&':
        out += "&amp;";
        return true;
    case '<':
        out += "&lt;";
        return true;
    case '>':
        out += "&gt;";
        return true;
    case '"':
        out += "&quot;";
        return true;
    default:
        if (static_cast<unsigned char>(c) < 0x20)
            return false;
        out += c;
        return true;
    }
}

} // namespace zelvin
