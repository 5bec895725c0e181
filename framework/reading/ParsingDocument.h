#pragma once

#include <QByteArray>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>

// A document that only parses: every resource its HTML names (a linked style sheet, a picture)
// reads as empty, where Qt's own would read a local file of that name.
class ParsingDocument : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl&) override { return QByteArray(""); }
};
