#pragma once

#include "widgets/CheckBox.h"
#include "widgets/DialogButton.h"
#include "widgets/LineEdit.h"

#include <QGridLayout>
#include <QLabel>
#include <QWidget>

// Fills the owner with count kit widgets in a grid of 40 columns: buttons, labels, line edits and
// check boxes in turn, as a busy window holds them. With hideEvery > 0, every hideEvery-th one is
// hidden.
inline void fillWithKitWidgets(QWidget* owner, int count, int hideEvery = 0)
{
    auto* grid = new QGridLayout(owner);
    for (int i = 0; i < count; ++i) {
        QWidget* widget = nullptr;
        switch (i % 4) {
        case 0: widget = new DialogButton(QStringLiteral("Button %1").arg(i), owner); break;
        case 1: widget = new QLabel(QStringLiteral("Label %1").arg(i), owner); break;
        case 2: widget = new LineEdit(owner); break;
        default: widget = new CheckBox(owner); break;
        }
        grid->addWidget(widget, i / 40, i % 40);
        if (hideEvery > 0 && i % hideEvery == hideEvery - 1)
            widget->hide();
    }
}
