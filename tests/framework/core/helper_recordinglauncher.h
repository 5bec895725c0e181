#pragma once

#include "platform/LinkLauncher.h"

#include <QStringList>
#include <QUrl>

// Records what would have been handed to the desktop and answers as scripted; installed for the
// lifetime of the object, so that no test starts another program.
class RecordingLauncher : public LinkLauncher
{
public:
    RecordingLauncher() { LinkLauncher::setInstance(this); }
    ~RecordingLauncher() override { LinkLauncher::setInstance(nullptr); }

    bool openUrl(const QUrl& url) override
    {
        openedUrls.append(url);
        return answer;
    }
    bool showInFolder(const QString& path) override
    {
        shownPaths.append(path);
        return answer;
    }

    bool answer = true;
    QList<QUrl> openedUrls;
    QStringList shownPaths;
};
