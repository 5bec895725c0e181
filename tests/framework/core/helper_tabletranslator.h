#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QTranslator>

// A catalogue of one context given as a table of source text to translation; other texts stay
// untranslated.
class TableTranslator : public QTranslator
{
public:
    TableTranslator(QString context, QHash<QString, QString> table)
        : context(std::move(context))
        , table(std::move(table))
    {
    }

    QString translate(const char* ctx, const char* sourceText, const char*, int) const override
    {
        if (QString::fromUtf8(ctx) != context)
            return QString();
        return table.value(QString::fromUtf8(sourceText));
    }

    bool isEmpty() const override { return false; }

    // Delivers the language change and runs the re-translations it queued.
    static void settle()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }

private:
    QString context;
    QHash<QString, QString> table;
};
