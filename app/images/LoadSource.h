#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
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
    // The formats taken above that the data offered but handed over empty. Under X11 the program
    // holding the clipboard has about five seconds for the whole transfer: a list of tens of
    // megabytes from a busy program comes too late, and Qt gives an empty list for it while the
    // formats still name it. Each is asked for once, as every further ask may wait as long.
    QStringList unreadFormats;
    // Qt's X11 clipboard gives up on a transfer once it has taken this long.
    static constexpr qint64 transferTimeLimitMs = 5000;
    // The file list was offered and came empty only after the whole time a transfer is given: too
    // long to arrive in it, however often it is asked for again.
    bool listTooLongToArrive = false;

    // The URLs, the image, the HTML and the text of the mime data; only the count of a list of
    // more than maxEntries URLs.
    static LoadSource fromMimeData(const QMimeData& mime);
    // The entries of a text/uri-list: its lines that are neither empty nor comments.
    static qsizetype countUriListEntries(const QByteArray& uriList);
    // Nothing a load could make an item of or report: no address, picture or data, neither HTML
    // nor text beyond white space, and no refused list. Formats that came empty may stand behind it.
    bool isEmpty() const;
};

Q_DECLARE_METATYPE(LoadSource)
