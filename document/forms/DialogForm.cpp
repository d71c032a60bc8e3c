#include "document/forms/DialogForm.h"

#include "document/forms/FormText.h"
#include "platform/Format.h"
#include "platform/Messages.h"

namespace zelvin {

namespace {
const std::string kEmpty;
} // namespace

const DialogForm::ControlInfo* DialogForm::Control(FormControl control) const {
    for (const ControlInfo& c : controls_)
        if (c.control == control)
            return &c;
    return nullptr;
}

bool DialogForm::IsReadOnly(FormControl control) const {
    const ControlInfo* c = Control(control);
    return c && c->readOnly;
}

const std::string& DialogForm::ControlText(FormControl control) const {
    auto it = states_.find(control.key());
    return it == states_.end() ? kEmpty : it->second.text;
}

void DialogForm::SetControlText(FormControl control, std::string_view utf8) {
    auto it = states_.find(control.key());
    if (it == states_.end() || it->second.text == utf8)
        return;
    it->second.text = std::string(utf8);
    ++revision_;
}

void DialogForm::ChangeControlText(FormControl control, std::string_view utf8) {
    SetControlText(control, utf8);
    OnControlChanged(control);
}

bool DialogForm::IsRadioChecked(FormControl control) const {
    auto it = states_.find(control.key());
    return it != states_.end() && it->second.checked;
}

void DialogForm::SetRadioChecked(FormControl control) {
    const ControlInfo* info = Control(control);
    if (!info || info->kind != ControlKind::radio)
        return;
    for (const ControlInfo& c : controls_) {
        if (c.kind != ControlKind::radio || c.radioGroup != info->radioGroup)
            continue;
        ControlState& s = State(c.control);
        const bool on = c.control == control;
        if (s.checked != on) {
            s.checked = on;
            ++revision_;
        }
    }
}

void DialogForm::ClickRadio(FormControl control) {
    SetRadioChecked(control);
    OnRadioClicked(control);
}

FormControl DialogForm::NextControl(FormControl& control) {
    control = FormControl(++lastKey_);
    return control;
}

void DialogForm::AddControl(const ControlInfo& info) {
    controls_.push_back(info);
    states_[info.control.key()];
}

DialogForm::ControlState& DialogForm::State(FormControl control) {
    return states_[control.key()];
}

void DialogForm::BindFloat(FormControl& control, float& field, bool readOnly) {
    bindings_.push_back({FieldKind::floating, {NextControl(control)}, &field});
    AddControl({control, ControlKind::edit, readOnly, 0, {}, 0});
}

void DialogForm::BindFloat(FormControl& control, float& field, bool readOnly, float low, float high) {
    bindings_.push_back({FieldKind::floating, {NextControl(control)}, &field, true, low, high});
    AddControl({control, ControlKind::edit, readOnly, 0, {}, 0});
}

void DialogForm::BindInt(FormControl& control, int& field, bool readOnly) {
    bindings_.push_back({FieldKind::integer, {NextControl(control)}, &field});
    AddControl({control, ControlKind::edit, readOnly, 0, {}, 0});
}

void DialogForm::BindInt(FormControl& control, int& field, bool readOnly, int low, int high) {
    bindings_.push_back({FieldKind::integer,
                         {NextControl(control)},
                         &field,
                         true,
                         static_cast<double>(low),
                         static_cast<double>(high)});
    AddControl({control, ControlKind::edit, readOnly, 0, {}, 0});
}

void DialogForm::BindText(FormControl& control, std::string& field, bool readOnly, int maxChars) {
    Binding b{FieldKind::text, {NextControl(control)}, &field};
    b.maxChars = maxChars;
    bindings_.push_back(b);
    AddControl({control, ControlKind::edit, readOnly, maxChars, {}, 0});
}

void DialogForm::BindRadioGroup(const std::vector<FormControl*>& radios, int& field) {
    Binding b{FieldKind::radioGroup, {}, &field};
    for (FormControl* radio : radios)
        b.controls.push_back(NextControl(*radio));
    for (std::size_t v = 0; v < b.controls.size(); ++v)
        AddControl({b.controls[v], ControlKind::radio, false, 0, b.controls.front(), static_cast<int>(v)});
    bindings_.push_back(std::move(b));
}

void DialogForm::ShowAllFields() {
    for (const Binding& b : bindings_) {
        const FormControl control = b.controls.front();
        switch (b.kind) {
        case FieldKind::floating:
            SetControlText(control, FormatFloatField(*static_cast<float*>(b.field)));
            break;
        case FieldKind::integer:
            SetControlText(control, Format("%d", *static_cast<int*>(b.field)));
            break;
        case FieldKind::text:
            SetControlText(control, *static_cast<std::string*>(b.field));
            break;
        case FieldKind::radioGroup: {
            const int value = *static_cast<int*>(b.field);
            for (std::size_t v = 0; v < b.controls.size(); ++v) {
                ControlState& s = State(b.controls[v]);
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
    auto fail = [this](FormControl control, std::string message) {
        ShowMessage(message, MessageKind::warning);
        lastRead_ = ReadResult{false, control, std::move(message)};
        return lastRead_;
    };
    for (const Binding& b : bindings_) {
        const FormControl control = b.controls.front();
        switch (b.kind) {
        case FieldKind::floating: {
            float v = 0;
            if (!ParseFloatField(ControlText(control), v))
                return fail(control, NotANumberMessage());
            *static_cast<float*>(b.field) = v;
            if (b.ranged && (v < b.low || v > b.high))
                return fail(control,
                            FloatRangeMessage(static_cast<float>(b.low), static_cast<float>(b.high)));
            break;
        }
        case FieldKind::integer: {
            int v = 0;
            if (!ParseIntField(ControlText(control), v))
                return fail(control, NotAnIntegerMessage());
            *static_cast<int*>(b.field) = v;
            if (b.ranged && (v < b.low || v > b.high))
                return fail(control, IntRangeMessage(static_cast<int>(b.low), static_cast<int>(b.high)));
            break;
        }
        case FieldKind::text: {
            const std::string& text = ControlText(control);
            *static_cast<std::string*>(b.field) = text;
            if (b.maxChars > 0 && Utf8CharacterCount(text) > static_cast<std::size_t>(b.maxChars))
                return fail(control, TooManyCharactersMessage(b.maxChars));
            break;
        }
        case FieldKind::radioGroup: {
            int value = -1;
            for (std::size_t v = 0; v < b.controls.size(); ++v)
                if (State(b.controls[v]).checked) {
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

void DialogForm::Refuse(FormControl control, std::string message) {
    ShowMessage(message, MessageKind::warning);
    lastRead_ = ReadResult{false, control, std::move(message)};
}

} // namespace zelvin
