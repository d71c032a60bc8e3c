#include "ui/SnapshotUndoCommand.h"

#include "document/CZelvinDoc.h"

namespace zelvin {

SnapshotUndoCommand::SnapshotUndoCommand(CZelvinDoc& doc, const QString& text, const DocumentSnapshot& before,
                                         const DocumentSnapshot& after)
    : QUndoCommand(text), doc_(doc), before_(std::make_unique<DocumentSnapshot>(before)),
      after_(std::make_unique<DocumentSnapshot>(after)) {}

void SnapshotUndoCommand::undo() {
    doc_.Restore(*before_, text().toStdString());
}

void SnapshotUndoCommand::redo() {
    if (!pushed_) {
        pushed_ = true;
        return;
    }
    doc_.Restore(*after_, text().toStdString());
}

} // namespace zelvin
