#include "ui/dialogs/FormBinder.h"

#include "document/forms/DialogForm.h"
#include "document/forms/FormText.h"
#include "platform/Messages.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>

#include <algorithm>

namespace zelvin {

FormBinder::FormBinder(DialogForm& form, QObject* parent) : QObject(parent), form_(form) {}

void FormBinder::bindEdit(FormControl control, QLineEdit* edit) {
    edits_[control.key()] = {control, edit};
    const DialogForm::ControlInfo* info = form_.Control(control);
    if (info) {
        edit->setReadOnly(info->readOnly);
        if (info->maxChars > 0)
            edit->setMaxLength(info->maxChars);
    }
    if (edit->isReadOnly()) {
        // Read-only boxes show the window colour behind their text, and the Tab key passes
        // them by (a click still focuses them, to select and copy a value).
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
        edit->setPalette(palette);
        edit->setFocusPolicy(Qt::ClickFocus);
    }
    connect(edit, &QLineEdit::textEdited, this,
            [this, control](const QString& text) { onEdited(control, text); });
    edit->installEventFilter(this);
    syncEdit(control, edit);
}

void FormBinder::bindRadio(FormControl control, QAbstractButton* radio) {
    radios_[control.key()] = {control, radio};
    const DialogForm::ControlInfo* info = form_.Control(control);
    const int group = info ? info->radioGroup.key() : control.key();
    QButtonGroup*& buttons = groups_[group];
    if (!buttons)
        buttons = new QButtonGroup(this);
    buttons->addButton(radio);
    connect(radio, &QAbstractButton::clicked, this, [this, control] { onClicked(control); });
    QSignalBlocker block(radio);
    radio->setChecked(form_.IsRadioChecked(control));
}

bool FormBinder::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::InputMethod) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            before_[watched] = {edit->text(), edit->cursorPosition(), edit->selectionStart(),
                                edit->selectionLength()};
    }
    return QObject::eventFilter(watched, event);
}

void FormBinder::onEdited(FormControl control, const QString& text) {
    if (inHandler_)
        return;
    inHandler_ = true;
    editing_ = control;
    form_.ChangeControlText(control, text.toStdString());
    sync();
    editing_ = FormControl();
    inHandler_ = false;
    emit controlChanged();
}

void FormBinder::onClicked(FormControl control) {
    if (inHandler_)
        return;
    inHandler_ = true;
    form_.ClickRadio(control);
    sync();
    inHandler_ = false;
    emit controlChanged();
}

void FormBinder::syncEdit(FormControl control, QLineEdit* edit) {
    const QString text = QString::fromStdString(form_.ControlText(control));
    const QString current = edit->text();
    if (current == text)
        return;
    if (control == editing_) {
        // The box being typed in is formatted again from its field. While what the user has
        // typed reads as the same number ("2." for 2, "0.50" for 0.5) it stays as typed, so a
        // decimal point or a trailing zero can be typed; the value is the same either way.
        float typed = 0, shown = 0;
        if (ParseFloatField(current.toStdString(), typed) && ParseFloatField(text.toStdString(), shown) &&
            typed == shown)
            return;
    }
    const int cursor = edit->cursorPosition();
    const int grown = static_cast<int>(current.size() - text.size());
    QSignalBlocker block(edit);
    edit->setText(text);
    if (control != editing_)
        return;
    auto before = before_.find(edit);
    if (before != before_.end() && before->second.text == text) {
        // A refused keystroke: the box is as it was before it, caret and selection included.
        const EditBefore& b = before->second;
        if (b.selectionStart >= 0 && b.selectionLength > 0) {
            const bool caretAtStart = b.cursor == b.selectionStart;
            if (caretAtStart)
                edit->setSelection(b.selectionStart + b.selectionLength, -b.selectionLength);
            else
                edit->setSelection(b.selectionStart, b.selectionLength);
        } else {
            edit->setCursorPosition(std::clamp(b.cursor, 0, static_cast<int>(text.size())));
        }
        return;
    }
    edit->setCursorPosition(std::clamp(cursor - std::max(grown, 0), 0, static_cast<int>(text.size())));
}

void FormBinder::sync() {
    for (auto& [key, edit] : edits_)
        syncEdit(edit.first, edit.second);
    // Exclusive groups cannot show "none on"; let the form decide by switching exclusivity
    // off while the checks are set.
    for (auto& [group, buttons] : groups_)
        buttons->setExclusive(false);
    for (auto& [key, radio] : radios_) {
        QSignalBlocker block(radio.second);
        radio.second->setChecked(form_.IsRadioChecked(radio.first));
    }
    for (auto& [group, buttons] : groups_) {
        bool any = false;
        for (QAbstractButton* b : buttons->buttons())
            any = any || b->isChecked();
        buttons->setExclusive(any);
    }
}

void FormBinder::focusRefusedControl() {
    DialogForm::ReadResult result;
    {
        ScopedMessageRecorder quiet; // the refusal has been reported once already
        result = form_.ReadAllFields();
    }
    sync();
    if (!result.ok)
        focusControl(result.failedControl);
}

void FormBinder::focusControl(FormControl control) {
    QWidget* w = widget(control);
    if (!w)
        return;
    w->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->selectAll();
}

QWidget* FormBinder::widget(FormControl control) const {
    if (auto it = edits_.find(control.key()); it != edits_.end())
        return it->second.second;
    if (auto it = radios_.find(control.key()); it != radios_.end())
        return it->second.second;
    return nullptr;
}

} // namespace zelvin
