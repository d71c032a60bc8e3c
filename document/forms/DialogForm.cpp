#include "document/forms/DialogForm.h"

#include "document/forms/FormText.h"
#include "platform/Format.h"
#include "platform/Messages.h"

namespace zelvin {

namespace {
const std::string kEmpty;
} // namespace

const DialogForm::ControlInfo* DialogForm::Control(int id) const {
    for (const ControlInfo& c : controls_)
        if (c.id == id)
            return &c;
    return nullptr;
}

bool DialogForm::IsReadOnly(int id) const {
    const ControlInfo* c = Control(id);
    return c && c->readOnly;
}

const std::string& DialogForm::ControlText(int id) const {
    auto it = states_.find(id);
    return it == states_.end() ? kEmpty : it->second.text;
}

void DialogForm::SetControlText(int id, std::string_view utf8) {
    auto it = states_.find(id);
    if (it == states_.end() || it->second.text == utf8)
        return;
    it->second.text = std::string(utf8);
    ++revision_;
}

void DialogForm::ChangeControlText(int id, std::string_view utf8) {
    SetControlText(id, utf8);
    OnControlChanged(id);
}

bool DialogForm::IsRadioChecked(int id) const {
    auto it = states_.find(id);
    return it != states_.end() && it->second.checked;
}

void DialogForm::SetRadioChecked(int id) {
    const ControlInfo* info = Control(id);
    if (!info || info->kind != ControlKind::radio)
        return;
    for (const ControlInfo& c : controls_) {
        if (c.kind != ControlKind::radio || c.radioGroup != info->radioGroup)
            continue;
        ControlState& s = State(c.id);
        const bool on = c.id == id;
        if (s.checked != on) {
            s.checked = on;
            ++revision_;
        }
    }
}

void DialogForm::ClickRadio(int id) {
    SetRadioChecked(id);
    OnRadioClicked(id);
}

void DialogForm::AddControl(const ControlInfo& info) {
    controls_.push_back(info);
    states_[info.id];
}

DialogForm::ControlState& DialogForm::State(int id) {
    return states_[id];
}

void DialogForm::BindFloat(int id, float& field, bool readOnly) {
    bindings_.push_back({FieldKind::floating, {id}, &field});
    AddControl({id, ControlKind::edit, readOnly, 0, 0, 0});
}

void DialogForm::BindFloat(int id, float& field, bool readOnly, float low, float high) {
    bindings_.push_back({FieldKind::floating, {id}, &field, true, low, high});
    AddControl({id, ControlKind::edit, readOnly, 0, 0, 0});
}

void DialogForm::BindInt(int id, int& field, bool readOnly) {
    bindings_.push_back({FieldKind::integer, {id}, &field});
    AddControl({id, ControlKind::edit, readOnly, 0, 0, 0});
}

void DialogForm::BindInt(int id, int& field, bool readOnly, int low, int high) {
    bindings_.push_back(
        {FieldKind::integer, {id}, &field, true, static_cast<double>(low), static_cast<double>(high)});
    AddControl({id, ControlKind::edit, readOnly, 0, 0, 0});
}

void DialogForm::BindText(int id, std::string& field, bool readOnly, int maxChars) {
    Binding b{FieldKind::text, {id}, &field};
    b.maxChars = maxChars;
    bindings_.push_back(b);
    AddControl({id, ControlKind::edit, readOnly, maxChars, 0, 0});
}

void DialogForm::BindRadioGroup(const std::vector<int>& ids, int& field) {
    bindings_.push_back({FieldKind::radioGroup, ids, &field});
    for (std::size_t v = 0; v < ids.size(); ++v)
        AddControl({ids[v], ControlKind::radio, false, 0, ids.front(), static_cast<int>(v)});
}

void DialogForm::ShowAllFields() {
    for (const Binding& b : bindings_) {
        const int id = b.ids.front();
        switch (b.kind) {
        case FieldKind::floating:
            SetControlText(id, FormatFloatField(*static_cast<float*>(b.field)));
            break;
        case FieldKind::integer:
            SetControlText(id, Format("%d", *static_cast<int*>(b.field)));
            break;
        case FieldKind::text:
            SetControlText(id, *static_cast<std::string*>(b.field));
            break;
        case FieldKind::radioGroup: {
            const int value = *static_cast<int*>(b.field);
            for (std::size_t v = 0; v < b.ids.size(); ++v) {
                ControlState& s = State(b.ids[v]);
                const bool on = static_cast<int>(v) == value;
                if (s.checked != on) {
                    s.checked = on;
                    ++revision_;
                }
            }
            break;
        }
        }
    }
}

DialogForm::ReadResult DialogForm::ReadAllFields() {
    auto fail = [this](int id, std::string message) {
        ShowMessage(message, MessageKind::warning);
        lastRead_ = ReadResult{false, id, std::move(message)};
        return lastRead_;
    };
    for (const Binding& b : bindings_) {
        const int id = b.ids.front();
        switch (b.kind) {
        case FieldKind::floating: {
            float v = 0;
            if (!ParseFloatField(ControlText(id), v))
                return fail(id, NotANumberMessage());
            *static_cast<float*>(b.field) = v;
            if (b.ranged && (v < b.low || v > b.high))
                return fail(id, FloatRangeMessage(static_cast<float>(b.low), static_cast<float>(b.high)));
            break;
        }
        case FieldKind::integer: {
            int v = 0;
            if (!ParseIntField(ControlText(id), v))
                return fail(id, NotAnIntegerMessage());
            *static_cast<int*>(b.field) = v;
            if (b.ranged && (v < b.low || v > b.high))
                return fail(id, IntRangeMessage(static_cast<int>(b.low), static_cast<int>(b.high)));
            break;
        }
        case FieldKind::text: {
            const std::string& text = ControlText(id);
            *static_cast<std::string*>(b.field) = text;
            if (b.maxChars > 0 && Utf8CharacterCount(text) > static_cast<std::size_t>(b.maxChars))
                return fail(id, TooManyCharactersMessage(b.maxChars));
            break;
        }
        case FieldKind::radioGroup: {
            int value = -1;
            for (std::size_t v = 0; v < b.ids.size(); ++v)
                if (State(b.ids[v]).checked) {
                    value = static_cast<int>(v);
                    break;
                }
            *static_cast<int*>(b.field) = value;
            break;
        }
        }
    }
    lastRead_ = ReadResult{};
    return lastRead_;
}

void DialogForm::Refuse(int id, std::string message) {
    ShowMessage(message, MessageKind::warning);
    lastRead_ = ReadResult{false, id, std::move(message)};
}

} // namespace zelvin
