#pragma once

class QComboBox;
class QLabel;
class QLineEdit;
class Setting;

// Puts a small preset chooser after a naming template's line edit (in the line edit's parent
// layout) and keeps the label showing an example file name for the template and the format
// setting's value. Used by the image export page and the image management dialog.
void setupNamingTemplateCombo(QLineEdit* lineEdit, QLabel* label, Setting* formatSetting, QComboBox* formatBox);
// The example file name for the template (sample values, the names in the user's language) and
// the format; for a template that cannot name a file of the folder, the reason, with the line edit
// marked as in error.
void updateNamingPreview(QLineEdit* lineEdit, QLabel* label, const Setting* formatSetting);
