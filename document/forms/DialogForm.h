#pragma once
#include "document/forms/FormControl.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zelvin {

// The Qt-free half of a dialog: its fields in exchange order, the text every control shows,
// and the handlers of its notifications. A window (or the command line) only mirrors the
// control texts into widgets and reports what the user did.
//
// How a front end binds to a form:
// - Each form declares its controls once, as the named members of its `controls` (a struct of
//   FormControl); the front end binds a widget to each member it shows and passes the member
//   back in every call. ControlList() lists them in exchange order: read-only or editable, the
//   character limit of a text box, and for a radio its group (the group's first radio) and the
//   value the group's field takes when it is on. Labels, buttons, lists and trees are the front
//   end's own; the forms give their contents.
// - ControlText(c) is the UTF-8 text a box shows; IsRadioChecked(c) tells which radio is on.
//   After every call into the form, copy the texts and checks into the widgets without
//   running the widgets' change signals (revision() grows whenever any of them changed).
// - A keystroke in an edit box: SetControlText(c, text) and then OnControlChanged(c), or
//   both at once with ChangeControlText(c, text). A click on a radio: ClickRadio(c).
// - ShowAllFields() formats the fields into the control texts and never runs a handler.
//   ReadAllFields() reads the control texts back into the fields in exchange order and stops
//   at the first control that fails; it shows the standard message through ShowMessage and
//   returns that control, to which the front end then gives the focus.
// - Floats are shown with six significant digits ("%.6g") and read back from the shown text;
//   ints are shown with "%d". A float or int that reads is taken over before its range is
//   checked, so a refused value stays in its field; a text that does not read leaves the
//   field as it was. Text fields are UTF-8, as the boxes show them: a form that fills one from
//   a GBK file field converts it where it takes it over.
class DialogForm {
  public:
    enum class ControlKind { edit, radio };
    struct ControlInfo {
        FormControl control;
        ControlKind kind = ControlKind::edit;
        bool readOnly = false;
        int maxChars = 0;       // edit boxes of texts: most characters accepted, 0 for no limit
        FormControl radioGroup; // radios: the first radio of the group
        int radioValue = 0;     // radios: the group's value when this radio is on
    };
    struct ReadResult {
        bool ok = true;
        FormControl failedControl; // the first control that failed
        std::string message;       // the message shown for it (UTF-8)
        explicit operator bool() const { return ok; }
    };

    DialogForm() = default;
    virtual ~DialogForm() = default;
    DialogForm(const DialogForm&) = delete;
    DialogForm& operator=(const DialogForm&) = delete;

    const std::vector<ControlInfo>& ControlList() const { return controls_; }
    const ControlInfo* Control(FormControl control) const;
    bool IsReadOnly(FormControl control) const;

    const std::string& ControlText(FormControl control) const;
    // Sets a box's text as the user (or the form itself) would; runs no handler.
    void SetControlText(FormControl control, std::string_view utf8);
    // Sets the text and runs the box's change handler, exactly as a keystroke does.
    void ChangeControlText(FormControl control, std::string_view utf8);

    bool IsRadioChecked(FormControl control) const;
    // Turns a radio on and the other radios of its group off; runs no handler.
    void SetRadioChecked(FormControl control);
    // What a click on a radio does: it comes on, then the form's click handler runs.
    void ClickRadio(FormControl control);

    // Grows whenever a control's text or check changes.
    unsigned revision() const { return revision_; }

    void ShowAllFields();
    ReadResult ReadAllFields();
    // The outcome of the last ReadAllFields, also when a handler or a confirm handler (OnConfirm,
    // OnModify) did the reading: after a refused confirm, lastRead().failedControl is the box
    // to focus.
    const ReadResult& lastRead() const { return lastRead_; }

    // Handlers. The dialog calls OnInitDialog once before it is shown.
    virtual void OnInitDialog() { ShowAllFields(); }
    virtual void OnControlChanged(FormControl control) { (void)control; }
    virtual void OnRadioClicked(FormControl control) { (void)control; }

  protected:
    // A confirm handler's own refusal after the boxes read: shows `message` as a read failure
    // does and makes `control` the box to focus.
    void Refuse(FormControl control, std::string message);

    // Binding of the fields, in exchange order: each binding gives its control (a member of the
    // form's `controls`) its place. The bound members must outlive the form's use.
    void BindFloat(FormControl& control, float& field, bool readOnly);
    void BindFloat(FormControl& control, float& field, bool readOnly, float low, float high);
    void BindInt(FormControl& control, int& field, bool readOnly);
    void BindInt(FormControl& control, int& field, bool readOnly, int low, int high);
    void BindText(FormControl& control, std::string& field, bool readOnly, int maxChars = 0);
    // Radios in the order of their values 0, 1, 2, ...; no radio on reads as -1.
    void BindRadioGroup(const std::vector<FormControl*>& radios, int& field);

  private:
    enum class FieldKind { floating, integer, text, radioGroup };
    struct Binding {
        FieldKind kind;
        std::vector<FormControl> controls; // one; for a radio group all of them
        void* field;
        bool ranged = false;
        double low = 0, high = 0;
        int maxChars = 0;
    };
    struct ControlState {
        std::string text;
        bool checked = false;
    };

    FormControl NextControl(FormControl& control);
    void AddControl(const ControlInfo& info);
    ControlState& State(FormControl control);

    std::vector<Binding> bindings_;
    std::vector<ControlInfo> controls_;
    std::map<int, ControlState> states_; // by key
    unsigned revision_ = 0;
    int lastKey_ = 0; // the key the last bound control took
    ReadResult lastRead_;
};

} // namespace zelvin
