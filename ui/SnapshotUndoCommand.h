#pragma once
#include "document/DocumentSnapshot.h"

#include <QUndoCommand>

#include <memory>

namespace zelvin {

class CZelvinDoc;

// One edit of the document on the undo stack: the state before it and after it. Undo and
// redo give the document the one or the other back (which leaves it without results); the
// first redo, when the command is pushed, does nothing, since the edit has been made.
class SnapshotUndoCommand : public QUndoCommand {
  public:
    SnapshotUndoCommand(CZelvinDoc& doc, const QString& text, const DocumentSnapshot& before,
                        const DocumentSnapshot& after);

    void undo() override;
    void redo() override;

  private:
    CZelvinDoc& doc_;
    // On the heap: a layer set is some 25 kB, and a session keeps many.
    std::unique_ptr<DocumentSnapshot> before_;
    std::unique_ptr<DocumentSnapshot> after_;
    bool pushed_ = false;
};

} // namespace zelvin
