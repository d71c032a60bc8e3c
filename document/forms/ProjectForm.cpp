/*
 * Moves nine project texts between dialog boxes, the form's strings and the document through one
 * table, whose rows tie a box and its label to a string of the form and its counterpart in
 * ProjectFields. The constructor, the label lookup and the copies in both directions walk that
 * table, so a new field needs a row there. StoreInto works from the strings, not the boxes, so it
 * depends on OnConfirm having read the boxes first.
 */
#include "document/forms/ProjectForm.h"

#include "document/CZelvinDoc.h"
#include "document/DocumentChange.h"

#include <array>
#include <utility>

namespace zelvin {

namespace {

using FormMember = std::string ProjectForm::*;
using FieldsMember = std::string ProjectFields::*;

struct Row {
    FormControl ProjectForm::Controls::*control;
    const char* label;
    FormMember form;
    FieldsMember fields;
};

// Row order is the order in which the constructor binds the boxes. Rows address members by
// pointer, so the different order of date and approver in Controls does no harm.
constexpr std::array<Row, 9> kRows{{
    {&ProjectForm::Controls::name, "工程名称", &ProjectForm::name, &ProjectFields::name},
    {&ProjectForm::Controls::site, "建设地点", &ProjectForm::site, &ProjectFields::site},
    {&ProjectForm::Controls::component, "构件名称", &ProjectForm::component, &ProjectFields::component},
    {&ProjectForm::Controls::organisation, "设计单位", &ProjectForm::organisation,
     &ProjectFields::organisation},
    {&ProjectForm::Controls::designer, "设计人", &ProjectForm::designer, &ProjectFields::designer},
    {&ProjectForm::Controls::checker, "校对人", &ProjectForm::checker, &ProjectFields::checker},
    {&ProjectForm::Controls::reviewer, "审核人", &ProjectForm::reviewer, &ProjectFields::reviewer},
    {&ProjectForm::Controls::approver, "审定人", &ProjectForm::approver, &ProjectFields::approver},
    {&ProjectForm::Controls::date, "日期", &ProjectForm::date, &ProjectFields::date},
}};

// Blanks inside the text stay: for "  A B " first is 2 and last is 4, giving "A B".
std::string Trimmed(std::string s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

} // namespace

ProjectForm::ProjectForm() {
    for (const Row& r : kRows)
        BindText(controls.*r.control, this->*r.form, false, kMaxChars);
}

std::string ProjectForm::LabelOf(FormControl control) const {
    for (const Row& r : kRows)
        if (controls.*r.control == control)
            return r.label;
    return {};
}

void ProjectForm::LoadFrom(const ProjectFields& fields) {
    for (const Row& r : kRows)
        this->*r.form = fields.*r.fields;
}

void ProjectForm::LoadFrom(const CZelvinDoc& doc) {
    LoadFrom(ProjectFields::From(doc.companion()));
}

bool ProjectForm::OnConfirm() {
    return ReadAllFields().ok;
}

ProjectFields ProjectForm::Fields() const {
    ProjectFields out;
    for (const Row& r : kRows)
        out.*r.fields = Trimmed(this->*r.form);
    return out;
}

bool ProjectForm::StoreInto(CZelvinDoc& doc) const {
    const ProjectFields fields = Fields();
    return doc.Edit(ChangeKind::Project, "工程信息", [&] {
        // Compares trimmed text with what is stored, so typing blanks around an unchanged name
        // makes no edit.
        if (ProjectFields::From(doc.companion()) == fields)
            return false;
        fields.StoreIn(doc.companion());
        return true;
    });
}

} // namespace zelvin
