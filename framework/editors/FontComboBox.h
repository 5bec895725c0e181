#pragma once

#include "widgets/ComboBox.h"

#include <QFont>

// The editable list of font families of the formatting toolbars: every family of the system in
// the font database's order, each drawn in its own face, kept in step with fonts installed or
// removed while the program runs. Owners show a family by setting the current index or text.
class FontComboBox : public ComboBox
{
    Q_OBJECT
public:
    explicit FontComboBox(QWidget* parent = nullptr);
    ~FontComboBox() override;

    QFont currentFont() const { return font; }
    void refreshFamilies();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void currentFontChanged(const QFont& font);

private:
    void onCurrentTextChanged(const QString& text);

    QFont font;
    // Set while the list is refilled: the transient texts of the reset are not choices.
    bool refilling = false;
};
