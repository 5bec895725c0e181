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
    // The most files and addresses one drop, paste or open takes: far more than anyone picks by
    // hand, few enough that their checks and their errors stay within moments and megabytes.
    static constexpr qsizetype maxEntries = 10000;

    QList<QUrl> urls;
    QList<QImage> images;
    // Encoded images.
    QList<QByteArray> data;
    // Null when the drop or paste carried no HTML.
    QString html;
    QString text;
    // How many entries a list past maxEntries named; nothing else of its data is taken then.
    qsizetype refusedEntries = 0;

    // The URLs, the image, the HTML and the text of the mime data; only the count of a list of
    // more than maxEntries URLs.
    static LoadSource fromMimeData(const QMimeData& mime);
    // The entries of a text/uri-list: its lines that are neither empty nor comments.
    static qsizetype countUriListEntries(const QByteArray& uriList);
    // Nothing a load could make an item of or report: no address, picture or data, neither HTML
    // nor text beyond white space, and no refused list.
    bool isEmpty() const;
};

Q_DECLARE_METATYPE(LoadSource)
