#pragma once

#include "images/BaseLoader.h"
#include "images/ImageConvertRule.h"
#include "images/ResourceHandle.h"

#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QString>

// The background worker of every relink and image replacement: turns each distinct new file of a
// batch into a cached image, exactly as a newly loaded linked file is cached (convert rules
// included), and reports one result per item. It never touches the items; the receiver applies
// the results on its own thread.
class Relinker : public BaseLoader
{
    Q_OBJECT

public:
    // One item to relink.
    struct ItemData
    {
        qint64 itemId = -1;
        // 1: the scene keeps the path and reads the file; 0: the new image is embedded.
        int sourceType = 1;
        QString path;
    };

    Relinker();

    // Any thread, also while a job runs: a running job takes the new rules from its next path on.
    void setConvertRules(const ImageUtils::ImageConvertRuleList& rules);
    ImageUtils::ImageConvertRuleList convertRules() const;

    // Loader thread: the whole list, in order, whether or not the job is cancelled (a new job when
    // none is given). Entries next to each other with the same path share one cache request and
    // one handle, failed or not.
    void relink(QList<Relinker::ItemData> items, LoadJob* loadJob);

Q_SIGNALS:
    // Once per entry, in list order; a failure is an invalid handle carrying its error.
    void itemRelinked(Relinker::ItemData item, ResourceHandle imageHandle, LoadJob* loadJob);

private:
    mutable QMutex rulesMutex;
    // Shared with the image loader; a job keeps the list it copied until it is done with a path.
    ImageUtils::ImageConvertRuleList rules;
};

Q_DECLARE_METATYPE(Relinker::ItemData)
