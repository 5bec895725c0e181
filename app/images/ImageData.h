#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QSize>
#include <QString>

// One image as the scene database stores it.
struct ImageData
{
    enum SourceType : qint32 {
        Embedded = 0, // the encoded bytes are held in the scene
        Linked = 1,   // the image refers to a file on disk
    };

    QString origin;
    QString source;
    QString format;
    QByteArray data;
    QSize size { -1, -1 };
    SourceType sourceType = Embedded;
    QSize originalSize { -1, -1 };
    bool modified = false;
};

Q_DECLARE_METATYPE(ImageData)
