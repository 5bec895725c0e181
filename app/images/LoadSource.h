#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QUrl>

class QMimeData;

// What one load starts from: everything a drop, a paste or an open hands over. The image loader
// tries the kinds of content in turn and stops at the first that yields an item.
struct LoadSource
{
    QList<QUrl> urls;
    QList<QImage> images;
    // Encoded images.
    QList<QByteArray> data;
    // Null when the drop or paste carried no HTML.
    QString html;
    QString text;

    // The URLs, the image, the HTML and the text of the mime data.
    static LoadSource fromMimeData(const QMimeData& mime);
    // Nothing a load could make an item of: no address, picture or data, and neither HTML nor
    // text beyond white space.
    bool isEmpty() const;
};

Q_DECLARE_METATYPE(LoadSource)
