#pragma once
#include "document/forms/DialogForm.h"
#include "document/sheet/ProjectFields.h"

#include <string>

namespace zelvin {

class CZelvinDoc;

// The 工程信息 dialog (caption "工程信息"): the nine project fields of the calculation sheet,
// each a text box of at most kMaxChars characters, none required. LoadFrom() before
// OnInitDialog(); OnConfirm() for "确定" (close only when it returns true); then StoreInto().
class ProjectForm : public DialogForm {
  public:
    struct Controls {
        FormControl name, site, component, organisation, designer, checker, reviewer, date, approver;
    };
    Controls controls;
    static constexpr int kMaxChars = static_cast<int>(ProjectFields::kMaxCharacters);

    ProjectForm();

    // Fields, in exchange order (UTF-8).
    std::string name, site, component, organisation, designer, checker, reviewer, approver, date;

    // The label of each box, e.g. "工程名称" (UTF-8); empty for a control of no box.
    std::string LabelOf(FormControl control) const;

    void LoadFrom(const ProjectFields& fields);
    void LoadFrom(const CZelvinDoc& doc);
    bool OnConfirm();
    // The fields as typed, in UTF-8 with the blanks around them removed.
    ProjectFields Fields() const;
    // Stores the fields in the document's companion as one edit (marks it modified, undoable);
    // false when nothing changed.
    bool StoreInto(CZelvinDoc& doc) const;
};

} // namespace zelvin
