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

void FormBinder::bindEdit(int id, QLineEdit* edit) {
    edits_[id] = edit;
    const DialogForm::ControlInfo* info = form_.Control(id);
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
    connect(edit, &QLineEdit::textEdited, this, [this, id](const QString& text) { onEdited(id, text); });
    edit->installEventFilter(this);
    syncEdit(id, edit);
}

void FormBinder::bindRadio(int id, QAbstractButton* radio) {
    radios_[id] = radio;
    const DialogForm::ControlInfo* info = form_.Control(id);
    const int group = info ? info->radioGroup : id;
    QButtonGroup*& buttons = groups_[group];
    if (!buttons)
        buttons = new QButtonGroup(this);
    buttons->addButton(radio);
    connect(radio, &QAbstractButton::clicked, this, [this, id] { onClicked(id); });
    QSignalBlocker block(radio);
    radio->setChecked(form_.IsRadioChecked(id));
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

void FormBinder::onEdited(int id, const QString& text) {
    if (inHandler_)
        return;
    inHandler_ = true;
    editing_ = id;
    form_.ChangeControlText(id, text.toStdString());
    sync();
    editing_ = 0;
    inHandler_ = false;
    emit controlChanged(id);
}

void FormBinder::onClicked(int id) {
    if (inHandler_)
        return;
    inHandler_ = true;
    form_.ClickRadio(id);
    sync();
    inHandler_ = false;
    emit controlChanged(id);
}

void FormBinder::syncEdit(int id, QLineEdit* edit) {
    const QString text = QString::fromStdString(form_.ControlText(id));
    const QString current = edit->text();
    if (current == text)
        return;
    if (id == editing_) {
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
    if (id != editing_)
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
    for (auto& [id, edit] : edits_)
        syncEdit(id, edit);
    // Exclusive groups cannot show "none on"; let the form decide by switching exclusivity
    // off while the checks are set.
    for (auto& [group, buttons] : groups_)
        buttons->setExclusive(false);
    for (auto& [id, radio] : radios_) {
        QSignalBlocker block(radio);
        radio->setChecked(form_.IsRadioChecked(id));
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

void FormBinder::focusControl(int id) {
    QWidget* w = widget(id);
    if (!w)
        return;
    w->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->selectAll();
}

QWidget* FormBinder::widget(int id) const {
    if (auto it = edits_.find(id); it != edits_.end())
        return it->second;
    if (auto it = radios_.find(id); it != radios_.end())
        return it->second;
    return nullptr;
}

} // namespace zelvin
