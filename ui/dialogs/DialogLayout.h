#pragma once
#include "document/forms/FormControl.h"

#include <QFont>
#include <QSize>

#include <functional>
#include <string>

class QDialog;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QString;
class QWidget;

namespace zelvin {

// Sizes and widgets shared by the dialogs. Positions and sizes are given in dialog units, as
// the dialog templates give them: a horizontal unit is a quarter of the font's average
// character width, a vertical unit an eighth of its height.

// The dialogs' font: a 10 pt CJK sans face.
QFont DialogFont();
int DialogUnitsX(const QFont& font, int units);
int DialogUnitsY(const QFont& font, int units);
QSize DialogUnits(const QFont& font, int width, int height);

// Gives a dialog its caption, font and frame (caption and system menu, no help button).
void PrepareDialog(QDialog& dialog, const QString& caption);

// Makes a dialog fit an area of `available` logical pixels (the screen's work area less the
// window frame): when its smallest size is larger, everything but the row of its default
// button goes into a scroll area and the dialog is made no larger than the area, so its
// buttons stay on screen. A dialog that fits is left exactly as it is. True when it scrolls.
bool FitDialogInto(QDialog& dialog, QSize available);
// The same for the work area of the screen the dialog (or its parent) is on.
bool FitDialogToScreen(QDialog& dialog);
// Gives a resizable window its preferred size (held to AvailableForWindow, qt/WindowArea.h), or as much of it
// as `available` holds.
void ResizeWithin(QWidget& window, QSize preferred, QSize available);

// A button named by the dialog result it gives ("id1" for 确定), so tests find it.
void SetControlId(QWidget& widget, int id);
QString ControlObjectName(int id);
// The widget of a form's control, named by its place in the form ("control12"), so tests find
// the widget of a named control (ControlObjectName(form.controls.indoorMean)).
void SetControlId(QWidget& widget, FormControl control);
QString ControlObjectName(FormControl control);

// An edit box `widthUnits` wide for a form's control.
QLineEdit* MakeEdit(QWidget* parent, FormControl control, int widthUnits);
QLabel* MakeLabel(QWidget* parent, const QString& text);
QPushButton* MakeButton(QWidget* parent, int id, const QString& text, bool isDefault = false);
// The 确定 ("id1", default) and 取消 ("id2") row of a dialog, accepting and rejecting it.
QDialogButtonBox* MakeOkCancelButtons(QDialog& dialog);

// The filter above a city list ("cityFilter", Chinese or English name): typing hides the items
// `matches(item, UTF-8 text)` refuses.
QLineEdit* MakeCityFilter(QWidget* parent, QListWidget* cities,
                          std::function<bool(int, const std::string&)> matches);

} // namespace zelvin
