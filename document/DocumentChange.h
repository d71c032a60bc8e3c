#pragma once
#include <string>

namespace zelvin {

struct DocumentSnapshot;

// What an edit of the document touched; it decides what the edit voids.
enum class ChangeKind {
    Section,  // the layers: marks the document modified and clears the results
    Boundary, // the boundary conditions: as a section edit, and enables the calculation
    Project,  // the project's fields, the winter conditions: no result depends on them; marks
              // the document modified only
    Restore,  // an earlier state taken back (undo, redo): modified, results cleared
    Whole,    // a new or an opened document: nothing to take back across it
};

// What the document tells its listener after every change. `before` is the state the edit
// started from (null for Restore and Whole); it lives only during the call.
struct DocumentChange {
    ChangeKind kind = ChangeKind::Section;
    std::string label; // UTF-8, names the edit for undo and redo
    const DocumentSnapshot* before = nullptr;
};

} // namespace zelvin
