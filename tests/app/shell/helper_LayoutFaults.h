#pragma once

#include <QStringList>

class QWidget;

// What a user would see cut off in a window once its layout has run: a visible child that reaches
// outside its parent, one laid out smaller than its minimum size hint (a label, a button, a combo
// box whose text no longer fits), a spin box whose value does not fit its field, a horizontal
// scroll bar on a page that scrolls only down. Each fault names the widget by its class, object
// name and text and its ancestors, so that a failure tells where to look.
//
// Allowed: widgets that elide their text on purpose (TruncatedLabel and what sits in it), what a
// toolbar moves into its overflow (hidden, so never visited), the contents of a scroll area in the
// direction it scrolls, and the insides of item views.
QStringList layoutFaults(QWidget* window);

// Shows the window, lets its layouts and queued passes run, and returns layoutFaults.
QStringList shownLayoutFaults(QWidget* window);
