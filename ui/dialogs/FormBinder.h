#pragma once
#include "document/forms/FormControl.h"

#include <QObject>
#include <QString>

#include <map>
#include <utility>

class QAbstractButton;
class QButtonGroup;
class QEvent;
class QLineEdit;
class QWidget;

namespace zelvin {

class DialogForm;

// Mirrors a dialog form in widgets: the form holds every control's text and check, the
// widgets show them. A keystroke in an edit box and a click on a radio go to the form's
// handlers; afterwards the widgets are brought up to date with their change signals
// blocked, so showing fields never runs a handler.
class FormBinder : public QObject {
    Q_OBJECT
  public:
    FormBinder(DialogForm& form, QObject* parent = nullptr);

    // Binds a control of the form (a member of its `controls`) to a widget: read-only and
    // character limit come from the form; edits report every change made by the user
    // (textEdited), radios their clicks.
    void bindEdit(FormControl control, QLineEdit* edit);
    void bindRadio(FormControl control, QAbstractButton* radio);

    // Copies the form's texts and checks into the widgets.
    void sync();

    // After a form's confirm handler has refused (and shown its message): finds the first box
    // that does not read by reading again without messages, and gives it the focus.
    void focusRefusedControl();

    // Gives the focus to a control's widget and selects its text.
    void focusControl(FormControl control);

    QWidget* widget(FormControl control) const;
    DialogForm& form() { return form_; }

  protected:
    // Notes an edit box's text, caret and selection before each keystroke reaches it.
    bool eventFilter(QObject* watched, QEvent* event) override;

  signals:
    // After the form has handled a user change of one of its controls.
    void controlChanged();

  private:
    void onEdited(FormControl control, const QString& text);
    void onClicked(FormControl control);
    void syncEdit(FormControl control, QLineEdit* edit);

    DialogForm& form_;
    // By the control's key.
    std::map<int, std::pair<FormControl, QLineEdit*>> edits_;
    std::map<int, std::pair<FormControl, QAbstractButton*>> radios_;
    std::map<int, QButtonGroup*> groups_; // by the key of the group's first radio
    // An edit box as it was before the keystroke being handled: a refused keystroke puts the
    // text back, and with it the caret and the selection.
    struct EditBefore {
        QString text;
        int cursor = 0;
        int selectionStart = -1;
        int selectionLength = 0;
    };
    std::map<QObject*, EditBefore> before_;
    FormControl editing_; // the box whose keystroke is being handled
    bool inHandler_ = false;
};

} // namespace zelvin
