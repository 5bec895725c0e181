#pragma once

#include "settingsui/CustomizeWindowTab.h"

#include <QFrame>
#include <QList>
#include <QString>

class QPlainTextEdit;
class RichTextLabel;

// One component's page of the licence dialog: its name, version and web site from its "info"
// file, and the texts of its licence files one after another.
class LicenseTabContent : public QFrame, public CustomizeWindowTab
{
    Q_OBJECT
public:
    LicenseTabContent(const QString& name, QList<QString> files, QWidget* parent);
    ~LicenseTabContent() override;

    // A licence page has no rows to match.
    bool filter(const QString& text, bool titleMatched) override;

    RichTextLabel* versionLabel() const { return version; }
    RichTextLabel* websiteLabel() const { return website; }
    QPlainTextEdit* textView() const { return text; }

private:
    RichTextLabel* version = nullptr;
    RichTextLabel* website = nullptr;
    QPlainTextEdit* text = nullptr;
};
