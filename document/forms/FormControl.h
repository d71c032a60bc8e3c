#pragma once

namespace zelvin {

class DialogForm;

// A control of a dialog form: an edit box or a radio button, a named member of its form's
// `controls` (BoundaryForm::Controls::indoorMean, MaterialForm::Controls::name[2]). The form
// gives it its place when it binds it; a front end keys its widgets by it and hands it back
// with every call into the form. A control never bound is none (`bound()` false).
class FormControl {
  public:
    FormControl() = default;
    bool operator==(const FormControl&) const = default;
    bool bound() const { return key_ != 0; }
    // Its place among the form's controls (1, 2, ... in exchange order), for a front end's maps.
    int key() const { return key_; }

  private:
    friend class DialogForm;
    explicit FormControl(int key) : key_(key) {}
    int key_ = 0;
};

} // namespace zelvin
