#pragma once
// The document's handlers of the commands in CommandTable.

namespace zelvin {

class CZelvinDoc;
class Host;

// Runs command `id` on the document when it is known and enabled (the rules of
// CommandTable); returns false, changing nothing, otherwise. Commands that draw use the
// host's first view surface (a surface that discards everything when there is no view) and
// release it afterwards.
bool ExecuteCommand(int id, CZelvinDoc& doc, Host& host);

} // namespace zelvin
